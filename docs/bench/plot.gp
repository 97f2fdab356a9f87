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
1000 833.299
65536 783.045
EOD
$d1 << EOD
1000 818.626
65536 792.308
EOD
$d2 << EOD
1000 833.747
65536 789.386
EOD
$d3 << EOD
1000 840.622
65536 792.174
EOD
$d4 << EOD
1000 893.654
65536 851.997
EOD
$d5 << EOD
1000 1967.02
65536 1568.21
EOD
$d6 << EOD
1000 1876.92
65536 1580.61
EOD
$d7 << EOD
1000 1724.65
65536 1271.64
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
1000 730.197
65536 715.356
EOD
$d1 << EOD
1000 759.253
65536 737.678
EOD
$d2 << EOD
1000 759.764
65536 730.673
EOD
$d3 << EOD
1000 752.081
65536 730.848
EOD
$d4 << EOD
1000 783.893
65536 746.458
EOD
$d5 << EOD
1000 1916.46
65536 1743.07
EOD
$d6 << EOD
1000 1689.72
65536 1557.73
EOD
$d7 << EOD
1000 1564.05
65536 1371.01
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
1000 528.235
65536 516.702
EOD
$d1 << EOD
1000 526.283
65536 507.601
EOD
$d2 << EOD
1000 520.026
65536 506.766
EOD
$d3 << EOD
1000 541.928
65536 509.455
EOD
$d4 << EOD
1000 531.644
65536 525.995
EOD
$d5 << EOD
1000 1357.67
65536 1426.74
EOD
$d6 << EOD
1000 1318.06
65536 1339.09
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
1000 313.825
65536 329.159
EOD
$d1 << EOD
1000 312.685
65536 318.539
EOD
$d2 << EOD
1000 315.392
65536 326.35
EOD
$d3 << EOD
1000 317.402
65536 323.678
EOD
$d4 << EOD
1000 325.481
65536 350.971
EOD
$d5 << EOD
1000 1749.31
65536 1548.01
EOD
$d6 << EOD
1000 1720.54
65536 1345.43
EOD
$d7 << EOD
1000 1531.11
65536 1243.42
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
1000 730.912
65536 702.941
EOD
$d1 << EOD
1000 557.258
65536 579.669
EOD
$d2 << EOD
1000 2398.71
65536 2290.73
EOD
$d3 << EOD
1000 2279.19
65536 2277.54
EOD
$d4 << EOD
1000 80.7855
65536 87.681
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 37381.8
65536 36819.4
EOD
$d1 << EOD
1000 43205.9
65536 43689.8
EOD
$d2 << EOD
1000 18903.5
65536 18762.2
EOD
$d3 << EOD
1000 44754.8
65536 43289.4
EOD
$d4 << EOD
1000 27451.9
65536 28303.5
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
