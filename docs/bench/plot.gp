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
1000 446.033
65536 593.251
EOD
$d1 << EOD
1000 429.543
65536 593.888
EOD
$d2 << EOD
1000 434.2
65536 621.748
EOD
$d3 << EOD
1000 440.429
65536 569.351
EOD
$d4 << EOD
1000 424.906
65536 594.683
EOD
$d5 << EOD
1000 3959.39
65536 2051.72
EOD
$d6 << EOD
1000 4569.66
65536 2001.97
EOD
$d7 << EOD
1000 4063.89
65536 3697.24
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
1000 538.335
65536 624.247
EOD
$d1 << EOD
1000 564.283
65536 592.495
EOD
$d2 << EOD
1000 559.341
65536 603.677
EOD
$d3 << EOD
1000 567.577
65536 603.726
EOD
$d4 << EOD
1000 524.124
65536 762.703
EOD
$d5 << EOD
1000 3191.98
65536 1829.26
EOD
$d6 << EOD
1000 2614.58
65536 1374.05
EOD
$d7 << EOD
1000 3305.25
65536 1748.65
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
1000 349.85
65536 544.163
EOD
$d1 << EOD
1000 365.983
65536 558.694
EOD
$d2 << EOD
1000 361.191
65536 564.098
EOD
$d3 << EOD
1000 353.295
65536 563.797
EOD
$d4 << EOD
1000 351.607
65536 558.87
EOD
$d5 << EOD
1000 3843.48
65536 2281.07
EOD
$d6 << EOD
1000 3869.26
65536 1846.03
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
1000 225.06
65536 263.717
EOD
$d1 << EOD
1000 228.154
65536 279.014
EOD
$d2 << EOD
1000 233.472
65536 274.853
EOD
$d3 << EOD
1000 237.273
65536 276.946
EOD
$d4 << EOD
1000 234.798
65536 272.239
EOD
$d5 << EOD
1000 3921.59
65536 3853.21
EOD
$d6 << EOD
1000 3657.55
65536 3585.1
EOD
$d7 << EOD
1000 3702.33
65536 3807.11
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
1000 479.572
65536 634.047
EOD
$d1 << EOD
1000 376.113
65536 504.479
EOD
$d2 << EOD
1000 5335.23
65536 6041.66
EOD
$d3 << EOD
1000 1368.73
65536 1889.26
EOD
$d4 << EOD
1000 190.143
65536 245.834
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 77163.5
65536 74619.6
EOD
$d1 << EOD
1000 679846
65536 653938
EOD
$d2 << EOD
1000 38856.4
65536 41135
EOD
$d3 << EOD
1000 37009.5
65536 33887.5
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
