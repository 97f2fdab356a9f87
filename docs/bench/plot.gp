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
1000 461.659
65536 446.521
EOD
$d1 << EOD
1000 457.991
65536 438.915
EOD
$d2 << EOD
1000 456.36
65536 437.007
EOD
$d3 << EOD
1000 458.868
65536 437.193
EOD
$d4 << EOD
1000 483.337
65536 468.659
EOD
$d5 << EOD
1000 1313.77
65536 1366.11
EOD
$d6 << EOD
1000 1326.35
65536 1395.31
EOD
$d7 << EOD
1000 1067.31
65536 1102.18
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
1000 577.672
65536 422.135
EOD
$d1 << EOD
1000 603.432
65536 423.894
EOD
$d2 << EOD
1000 611.156
65536 425.243
EOD
$d3 << EOD
1000 612.654
65536 421.072
EOD
$d4 << EOD
1000 597.239
65536 435.436
EOD
$d5 << EOD
1000 1475.36
65536 1151.67
EOD
$d6 << EOD
1000 1382.85
65536 1048.77
EOD
$d7 << EOD
1000 1182.36
65536 900.223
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
1000 311.844
65536 310.365
EOD
$d1 << EOD
1000 310.667
65536 312.991
EOD
$d2 << EOD
1000 310.041
65536 320.602
EOD
$d3 << EOD
1000 310.822
65536 309.185
EOD
$d4 << EOD
1000 317.875
65536 323.149
EOD
$d5 << EOD
1000 1021.81
65536 891.207
EOD
$d6 << EOD
1000 962.21
65536 805.5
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
1000 291.817
65536 186.173
EOD
$d1 << EOD
1000 293.191
65536 185.112
EOD
$d2 << EOD
1000 292.707
65536 185.556
EOD
$d3 << EOD
1000 296.074
65536 185.732
EOD
$d4 << EOD
1000 302.851
65536 195.6
EOD
$d5 << EOD
1000 1094.18
65536 1072.28
EOD
$d6 << EOD
1000 1041.94
65536 1035.81
EOD
$d7 << EOD
1000 870.114
65536 842.835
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
1000 600.503
65536 615.628
EOD
$d1 << EOD
1000 449.9
65536 493.615
EOD
$d2 << EOD
1000 1820.8
65536 1991.69
EOD
$d3 << EOD
1000 1747.39
65536 1816.91
EOD
$d4 << EOD
1000 152.705
65536 169.624
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 27175.6
65536 24933.6
EOD
$d1 << EOD
1000 36288
65536 38585.9
EOD
$d2 << EOD
1000 16331.1
65536 17571
EOD
$d3 << EOD
1000 35305.8
65536 40884
EOD
$d4 << EOD
1000 22165.9
65536 23402.1
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
