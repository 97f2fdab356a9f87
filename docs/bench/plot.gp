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
1000 110.206
65536 121.887
EOD
$d1 << EOD
1000 111.639
65536 114.555
EOD
$d2 << EOD
1000 107.979
65536 115.265
EOD
$d3 << EOD
1000 111.514
65536 111.315
EOD
$d4 << EOD
1000 126.725
65536 143.992
EOD
$d5 << EOD
1000 802.871
65536 799.082
EOD
$d6 << EOD
1000 879.966
65536 802.21
EOD
$d7 << EOD
1000 644.916
65536 638.88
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
1000 96.977
65536 100.698
EOD
$d1 << EOD
1000 100.234
65536 101.585
EOD
$d2 << EOD
1000 98.166
65536 101.79
EOD
$d3 << EOD
1000 99.8465
65536 101.311
EOD
$d4 << EOD
1000 106.171
65536 110.311
EOD
$d5 << EOD
1000 829.087
65536 938.598
EOD
$d6 << EOD
1000 861.487
65536 931.646
EOD
$d7 << EOD
1000 691.565
65536 757.636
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
1000 61.436
65536 99.15
EOD
$d1 << EOD
1000 62.4345
65536 97.2935
EOD
$d2 << EOD
1000 62.359
65536 99.951
EOD
$d3 << EOD
1000 62.9965
65536 98.794
EOD
$d4 << EOD
1000 64.3755
65536 109.886
EOD
$d5 << EOD
1000 585.711
65536 733.554
EOD
$d6 << EOD
1000 522.665
65536 627.292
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
1000 56.54
65536 86.309
EOD
$d1 << EOD
1000 56.286
65536 84.079
EOD
$d2 << EOD
1000 56.1815
65536 86.963
EOD
$d3 << EOD
1000 57.1775
65536 84.9895
EOD
$d4 << EOD
1000 64.261
65536 99.204
EOD
$d5 << EOD
1000 709.153
65536 777.531
EOD
$d6 << EOD
1000 704.102
65536 712.081
EOD
$d7 << EOD
1000 487.849
65536 572.89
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
1000 220.728
65536 244.839
EOD
$d1 << EOD
1000 108.508
65536 133.593
EOD
$d2 << EOD
1000 1061.32
65536 1313.53
EOD
$d3 << EOD
1000 590.015
65536 729.438
EOD
$d4 << EOD
1000 37.0125
65536 47.7135
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 21803.5
65536 21454.7
EOD
$d1 << EOD
1000 38450.5
65536 35251.5
EOD
$d2 << EOD
1000 12353.5
65536 11872.3
EOD
$d3 << EOD
1000 24423.8
65536 24273.3
EOD
$d4 << EOD
1000 15652.5
65536 16064.7
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
