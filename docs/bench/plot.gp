# Made by greenbook-bench from the figures in results.json; run with gnuplot.
set terminal pngcairo size 1500,1000 font 'DejaVu Sans,10'
set output 'timings.png'
set multiplot layout 2,3 title 'Greenbook: median time of each action against table size (log scales; dashed: target)'
set logscale xy
set xrange [700:95000]
set bmargin 4
set xtics ("1 000 rows\n1 000 bills" 1000, "65 536 rows\n1 000 000 bills" 65536)
set ylabel 'median (µs)'
set grid ytics
set key outside right top Left reverse samplen 2 font ',8'
set format y '%g'
set title 'Customer window'
$d0 << EOD
1000 154.465
65536 167.988
EOD
$d1 << EOD
1000 157.635
65536 174.298
EOD
$d2 << EOD
1000 151.617
65536 163.499
EOD
$d3 << EOD
1000 155.804
65536 178.727
EOD
$d4 << EOD
1000 174.593
65536 213.429
EOD
$d5 << EOD
1000 828.056
65536 899.659
EOD
$d6 << EOD
1000 858.408
65536 950.806
EOD
$d7 << EOD
1000 641.308
65536 708.322
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'First', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Last', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Next', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Prev', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'Search', \
     $d5 using 1:2 with linespoints lw 2 pt 7 title 'Add', \
     $d6 using 1:2 with linespoints lw 2 pt 7 title 'Edit', \
     $d7 using 1:2 with linespoints lw 2 pt 7 title 'Delete', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Plant window'
$d0 << EOD
1000 119.123
65536 107.222
EOD
$d1 << EOD
1000 127.914
65536 109.391
EOD
$d2 << EOD
1000 124.124
65536 108.651
EOD
$d3 << EOD
1000 121.431
65536 112.294
EOD
$d4 << EOD
1000 130.149
65536 140.452
EOD
$d5 << EOD
1000 837.649
65536 925.386
EOD
$d6 << EOD
1000 781.023
65536 835.846
EOD
$d7 << EOD
1000 657.657
65536 761.297
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'First', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Last', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Next', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Prev', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'Search', \
     $d5 using 1:2 with linespoints lw 2 pt 7 title 'Add', \
     $d6 using 1:2 with linespoints lw 2 pt 7 title 'Edit', \
     $d7 using 1:2 with linespoints lw 2 pt 7 title 'Delete', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Stock window'
$d0 << EOD
1000 77.02
65536 89.972
EOD
$d1 << EOD
1000 75.165
65536 90.767
EOD
$d2 << EOD
1000 64.4705
65536 90.3285
EOD
$d3 << EOD
1000 74.442
65536 88.7105
EOD
$d4 << EOD
1000 74.648
65536 98.764
EOD
$d5 << EOD
1000 590.03
65536 676.537
EOD
$d6 << EOD
1000 470.651
65536 573.995
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'First', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Last', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Next', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Prev', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'Search', \
     $d5 using 1:2 with linespoints lw 2 pt 7 title 'Add', \
     $d6 using 1:2 with linespoints lw 2 pt 7 title 'Delete', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Employee window'
$d0 << EOD
1000 59.103
65536 82.0175
EOD
$d1 << EOD
1000 63.5545
65536 78.942
EOD
$d2 << EOD
1000 55.758
65536 81.8265
EOD
$d3 << EOD
1000 62.915
65536 77.31
EOD
$d4 << EOD
1000 68.642
65536 97.0945
EOD
$d5 << EOD
1000 624.542
65536 713.995
EOD
$d6 << EOD
1000 666.981
65536 687.884
EOD
$d7 << EOD
1000 467.476
65536 524.75
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'First', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Last', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Next', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Prev', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'Search', \
     $d5 using 1:2 with linespoints lw 2 pt 7 title 'Add', \
     $d6 using 1:2 with linespoints lw 2 pt 7 title 'Edit', \
     $d7 using 1:2 with linespoints lw 2 pt 7 title 'Delete', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Invoice window'
$d0 << EOD
1000 254.245
65536 256.611
EOD
$d1 << EOD
1000 133.957
65536 141.674
EOD
$d2 << EOD
1000 1079.9
65536 1194.89
EOD
$d3 << EOD
1000 669.157
65536 789.867
EOD
$d4 << EOD
1000 34.2085
65536 44.66
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 29456.9
65536 26575.4
EOD
$d1 << EOD
1000 41120.7
65536 40118.4
EOD
$d2 << EOD
1000 15900.7
65536 15393.1
EOD
$d3 << EOD
1000 34816.6
65536 31827.3
EOD
$d4 << EOD
1000 22628.4
65536 21273.4
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
