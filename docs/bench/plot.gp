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
1000 131.498
65536 142.955
EOD
$d1 << EOD
1000 129.773
65536 142.883
EOD
$d2 << EOD
1000 127.915
65536 136.199
EOD
$d3 << EOD
1000 131.421
65536 140.493
EOD
$d4 << EOD
1000 156.641
65536 166.56
EOD
$d5 << EOD
1000 1052.09
65536 997.295
EOD
$d6 << EOD
1000 1109.48
65536 947.709
EOD
$d7 << EOD
1000 828.436
65536 810.812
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
1000 107.905
65536 177.015
EOD
$d1 << EOD
1000 110.249
65536 163.824
EOD
$d2 << EOD
1000 102.907
65536 171.858
EOD
$d3 << EOD
1000 104.49
65536 167.251
EOD
$d4 << EOD
1000 114.597
65536 190.001
EOD
$d5 << EOD
1000 983.098
65536 1140.53
EOD
$d6 << EOD
1000 919.423
65536 1109.46
EOD
$d7 << EOD
1000 690.716
65536 911.664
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
1000 94.977
65536 89.6865
EOD
$d1 << EOD
1000 95.7315
65536 89.8555
EOD
$d2 << EOD
1000 92.8785
65536 89.142
EOD
$d3 << EOD
1000 94.342
65536 89.3465
EOD
$d4 << EOD
1000 102.614
65536 97.2445
EOD
$d5 << EOD
1000 725.429
65536 674.815
EOD
$d6 << EOD
1000 663.115
65536 603.523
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
1000 77.8045
65536 82.439
EOD
$d1 << EOD
1000 77.3725
65536 79.2315
EOD
$d2 << EOD
1000 76.561
65536 78.6085
EOD
$d3 << EOD
1000 77.152
65536 79.7705
EOD
$d4 << EOD
1000 88.4805
65536 92.154
EOD
$d5 << EOD
1000 806.398
65536 805.996
EOD
$d6 << EOD
1000 843.205
65536 783.099
EOD
$d7 << EOD
1000 570.611
65536 573.048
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
1000 258.63
65536 287.99
EOD
$d1 << EOD
1000 139.825
65536 163.143
EOD
$d2 << EOD
1000 1177.91
65536 1441.75
EOD
$d3 << EOD
1000 705.593
65536 841.471
EOD
$d4 << EOD
1000 34.115
65536 46.7395
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 27571.6
65536 24572.8
EOD
$d1 << EOD
1000 42666.6
65536 41358.4
EOD
$d2 << EOD
1000 17051.8
65536 15963.6
EOD
$d3 << EOD
1000 35065.5
65536 31501.5
EOD
$d4 << EOD
1000 23145.2
65536 20557.8
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
