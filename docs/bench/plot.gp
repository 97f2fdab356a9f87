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
1000 329.825
65536 329.289
EOD
$d1 << EOD
1000 329.545
65536 325.809
EOD
$d2 << EOD
1000 327.988
65536 326.2
EOD
$d3 << EOD
1000 329.55
65536 325.218
EOD
$d4 << EOD
1000 350.511
65536 357.325
EOD
$d5 << EOD
1000 823.192
65536 834.46
EOD
$d6 << EOD
1000 791.711
65536 806.533
EOD
$d7 << EOD
1000 682.484
65536 721.422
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
1000 310.14
65536 315.308
EOD
$d1 << EOD
1000 315.098
65536 316.881
EOD
$d2 << EOD
1000 312.389
65536 316.415
EOD
$d3 << EOD
1000 313.851
65536 315.013
EOD
$d4 << EOD
1000 327.276
65536 330.266
EOD
$d5 << EOD
1000 913.667
65536 939.528
EOD
$d6 << EOD
1000 810.129
65536 814.481
EOD
$d7 << EOD
1000 857.318
65536 797.205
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
1000 241.864
65536 242.505
EOD
$d1 << EOD
1000 243.792
65536 241.99
EOD
$d2 << EOD
1000 243.762
65536 242.47
EOD
$d3 << EOD
1000 244.418
65536 243.437
EOD
$d4 << EOD
1000 244.918
65536 250.993
EOD
$d5 << EOD
1000 644.587
65536 648.588
EOD
$d6 << EOD
1000 610.056
65536 606.03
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
1000 140.489
65536 143.859
EOD
$d1 << EOD
1000 139.482
65536 140.864
EOD
$d2 << EOD
1000 139.688
65536 143.067
EOD
$d3 << EOD
1000 140.829
65536 142.632
EOD
$d4 << EOD
1000 150.243
65536 156.192
EOD
$d5 << EOD
1000 779.648
65536 766.84
EOD
$d6 << EOD
1000 715.798
65536 692.534
EOD
$d7 << EOD
1000 668.968
65536 638.854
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
1000 211.078
65536 212.145
EOD
$d1 << EOD
1000 115.713
65536 124.951
EOD
$d2 << EOD
1000 871.971
65536 985.294
EOD
$d3 << EOD
1000 552.751
65536 603.886
EOD
$d4 << EOD
1000 34.6215
65536 44.2805
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 26641.9
65536 23655.2
EOD
$d1 << EOD
1000 35910.5
65536 34325.1
EOD
$d2 << EOD
1000 18165.8
65536 18241.9
EOD
$d3 << EOD
1000 21526.4
65536 21764.5
EOD
$d4 << EOD
1000 18868
65536 17952
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
