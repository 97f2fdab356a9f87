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
1000 321.515
65536 349.915
EOD
$d1 << EOD
1000 315.774
65536 329.411
EOD
$d2 << EOD
1000 315.019
65536 332.422
EOD
$d3 << EOD
1000 316.127
65536 332.918
EOD
$d4 << EOD
1000 452.3
65536 587.166
EOD
$d5 << EOD
1000 1009.08
65536 1126.36
EOD
$d6 << EOD
1000 980.618
65536 1082.33
EOD
$d7 << EOD
1000 812.279
65536 919.086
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
1000 300.57
65536 327.172
EOD
$d1 << EOD
1000 302.63
65536 317.729
EOD
$d2 << EOD
1000 300.03
65536 320.554
EOD
$d3 << EOD
1000 301.397
65536 315.094
EOD
$d4 << EOD
1000 398.698
65536 472.839
EOD
$d5 << EOD
1000 1111.92
65536 1207.78
EOD
$d6 << EOD
1000 1046.69
65536 1111.09
EOD
$d7 << EOD
1000 859.303
65536 934.542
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
1000 231.329
65536 243.684
EOD
$d1 << EOD
1000 226.806
65536 236.269
EOD
$d2 << EOD
1000 227.143
65536 238.352
EOD
$d3 << EOD
1000 227.683
65536 234.47
EOD
$d4 << EOD
1000 392.69
65536 510.24
EOD
$d5 << EOD
1000 986.1
65536 1029.68
EOD
$d6 << EOD
1000 922.879
65536 982.593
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
1000 136.069
65536 141.283
EOD
$d1 << EOD
1000 134.496
65536 138.157
EOD
$d2 << EOD
1000 133.133
65536 139.084
EOD
$d3 << EOD
1000 133.819
65536 137.392
EOD
$d4 << EOD
1000 237.937
65536 257.579
EOD
$d5 << EOD
1000 980.168
65536 1032.48
EOD
$d6 << EOD
1000 943.127
65536 972.478
EOD
$d7 << EOD
1000 776.451
65536 796.318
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
1000 490.077
65536 512.654
EOD
$d1 << EOD
1000 351.158
65536 384.365
EOD
$d2 << EOD
1000 1525.35
65536 1950.64
EOD
$d3 << EOD
1000 963.797
65536 979.872
EOD
$d4 << EOD
1000 223.715
65536 266.041
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 66024.8
65536 69102.6
EOD
$d1 << EOD
1000 71595.4
65536 73590.2
EOD
$d2 << EOD
1000 39390.8
65536 39530.1
EOD
$d3 << EOD
1000 34605.3
65536 34648.8
EOD
$d4 << EOD
1000 53215.4
65536 52064.4
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
