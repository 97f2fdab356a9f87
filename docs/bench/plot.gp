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
1000 126.754
65536 123.453
EOD
$d1 << EOD
1000 128.738
65536 124.184
EOD
$d2 << EOD
1000 124.746
65536 121.888
EOD
$d3 << EOD
1000 129.999
65536 122.185
EOD
$d4 << EOD
1000 146.894
65536 143.845
EOD
$d5 << EOD
1000 791.988
65536 770.571
EOD
$d6 << EOD
1000 854.379
65536 796.854
EOD
$d7 << EOD
1000 628.482
65536 616.361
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
1000 110.433
65536 112.905
EOD
$d1 << EOD
1000 113.195
65536 113.898
EOD
$d2 << EOD
1000 111.163
65536 113.716
EOD
$d3 << EOD
1000 112.754
65536 113.615
EOD
$d4 << EOD
1000 123.188
65536 122.918
EOD
$d5 << EOD
1000 851.654
65536 840.117
EOD
$d6 << EOD
1000 804.847
65536 838.813
EOD
$d7 << EOD
1000 718.844
65536 679.069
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
1000 69.5435
65536 71.582
EOD
$d1 << EOD
1000 70.3095
65536 71.8305
EOD
$d2 << EOD
1000 70.5715
65536 72.602
EOD
$d3 << EOD
1000 71.697
65536 72.2385
EOD
$d4 << EOD
1000 73.6115
65536 76.772
EOD
$d5 << EOD
1000 594.092
65536 589.708
EOD
$d6 << EOD
1000 517.895
65536 533.461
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
1000 63.1175
65536 64.0045
EOD
$d1 << EOD
1000 62.355
65536 62.343
EOD
$d2 << EOD
1000 62.413
65536 63.6205
EOD
$d3 << EOD
1000 62.903
65536 63.5145
EOD
$d4 << EOD
1000 70.7985
65536 74.4225
EOD
$d5 << EOD
1000 646.257
65536 657.654
EOD
$d6 << EOD
1000 663.938
65536 680.091
EOD
$d7 << EOD
1000 541.803
65536 487.494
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
1000 262.118
65536 222.522
EOD
$d1 << EOD
1000 116.326
65536 117.166
EOD
$d2 << EOD
1000 1137.51
65536 1139.84
EOD
$d3 << EOD
1000 676.391
65536 634.261
EOD
$d4 << EOD
1000 38.888
65536 47.5925
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 21273.9
65536 20697.7
EOD
$d1 << EOD
1000 32642.2
65536 32970.9
EOD
$d2 << EOD
1000 11342.6
65536 12310.8
EOD
$d3 << EOD
1000 27623
65536 27389
EOD
$d4 << EOD
1000 14421.1
65536 15177.3
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
