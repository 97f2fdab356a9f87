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
1000 458.026
65536 464.55
EOD
$d1 << EOD
1000 451.563
65536 456.893
EOD
$d2 << EOD
1000 450.457
65536 456.021
EOD
$d3 << EOD
1000 453.658
65536 445.467
EOD
$d4 << EOD
1000 475.358
65536 487.846
EOD
$d5 << EOD
1000 1061.28
65536 1058.85
EOD
$d6 << EOD
1000 1028.36
65536 1066.13
EOD
$d7 << EOD
1000 1001.53
65536 895.338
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
1000 422.122
65536 443.05
EOD
$d1 << EOD
1000 421.438
65536 439.888
EOD
$d2 << EOD
1000 422.446
65536 446.969
EOD
$d3 << EOD
1000 419.473
65536 442.615
EOD
$d4 << EOD
1000 431.776
65536 459.961
EOD
$d5 << EOD
1000 1329.98
65536 1195.66
EOD
$d6 << EOD
1000 1188.48
65536 1107.83
EOD
$d7 << EOD
1000 1122.69
65536 967.202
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
1000 306.134
65536 326.788
EOD
$d1 << EOD
1000 302.361
65536 322.387
EOD
$d2 << EOD
1000 302.678
65536 325.733
EOD
$d3 << EOD
1000 305.906
65536 334.709
EOD
$d4 << EOD
1000 311.211
65536 340.762
EOD
$d5 << EOD
1000 874.717
65536 889.108
EOD
$d6 << EOD
1000 753.193
65536 878.486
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
1000 176.738
65536 253.439
EOD
$d1 << EOD
1000 175.97
65536 243.903
EOD
$d2 << EOD
1000 175.726
65536 256.486
EOD
$d3 << EOD
1000 182.24
65536 226.887
EOD
$d4 << EOD
1000 188.263
65536 266.723
EOD
$d5 << EOD
1000 1030.37
65536 1112.59
EOD
$d6 << EOD
1000 1043.63
65536 1099.21
EOD
$d7 << EOD
1000 870.487
65536 944.652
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
1000 468.207
65536 592.721
EOD
$d1 << EOD
1000 338.141
65536 510.288
EOD
$d2 << EOD
1000 1497.68
65536 2038.89
EOD
$d3 << EOD
1000 1353.85
65536 1837.1
EOD
$d4 << EOD
1000 121.263
65536 164.142
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 32527.3
65536 25639.6
EOD
$d1 << EOD
1000 33786
65536 37448.8
EOD
$d2 << EOD
1000 15706.8
65536 14932.4
EOD
$d3 << EOD
1000 32925.8
65536 35491.3
EOD
$d4 << EOD
1000 19751.4
65536 19641.9
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
