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
1000 453.486
65536 447.283
EOD
$d1 << EOD
1000 450.988
65536 441.323
EOD
$d2 << EOD
1000 447.973
65536 445.163
EOD
$d3 << EOD
1000 449.661
65536 440.817
EOD
$d4 << EOD
1000 471.411
65536 479.174
EOD
$d5 << EOD
1000 1064.86
65536 1317.23
EOD
$d6 << EOD
1000 1059.09
65536 1233.98
EOD
$d7 << EOD
1000 882.701
65536 1043.1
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
1000 432.95
65536 446.034
EOD
$d1 << EOD
1000 439.377
65536 440.821
EOD
$d2 << EOD
1000 436.436
65536 450.18
EOD
$d3 << EOD
1000 432.033
65536 447.368
EOD
$d4 << EOD
1000 450.079
65536 471.523
EOD
$d5 << EOD
1000 1376.5
65536 1146.09
EOD
$d6 << EOD
1000 1296.43
65536 1039.59
EOD
$d7 << EOD
1000 1090.94
65536 911.459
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
1000 399.438
65536 384.227
EOD
$d1 << EOD
1000 388.403
65536 406.432
EOD
$d2 << EOD
1000 399.001
65536 379.965
EOD
$d3 << EOD
1000 419.764
65536 398.695
EOD
$d4 << EOD
1000 425.828
65536 421.557
EOD
$d5 << EOD
1000 872.968
65536 829.457
EOD
$d6 << EOD
1000 832.58
65536 771.309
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
1000 179.411
65536 184.764
EOD
$d1 << EOD
1000 175.954
65536 183.193
EOD
$d2 << EOD
1000 175.816
65536 185.166
EOD
$d3 << EOD
1000 177.519
65536 184.052
EOD
$d4 << EOD
1000 185.369
65536 195.546
EOD
$d5 << EOD
1000 1267.75
65536 1065.69
EOD
$d6 << EOD
1000 1044.52
65536 1029.72
EOD
$d7 << EOD
1000 951.989
65536 844.146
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
1000 419.057
65536 529.644
EOD
$d1 << EOD
1000 314.764
65536 413.94
EOD
$d2 << EOD
1000 1408.9
65536 1908.84
EOD
$d3 << EOD
1000 1304.65
65536 1447.49
EOD
$d4 << EOD
1000 110.397
65536 138.938
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 24385.5
65536 24559.4
EOD
$d1 << EOD
1000 36641.8
65536 35217.6
EOD
$d2 << EOD
1000 13986.9
65536 12419.3
EOD
$d3 << EOD
1000 38008.1
65536 35573.2
EOD
$d4 << EOD
1000 17945
65536 18214.4
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
