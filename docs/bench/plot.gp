# Made by greenbook-bench from the figures in results.json; run with gnuplot.
set terminal pngcairo size 1500,1000 font 'DejaVu Sans,10'
set output 'timings.png'
set multiplot layout 2,3 title 'Greenbook: median time of each action against table size (log scales; dashed: target)'
set logscale xy
set xrange [600:110000]
set xtics ('1 000 rows\n1 000 bills' 1000, '65 536 rows\n1 000 000 bills' 65536)
set ylabel 'median (µs)'
set grid ytics
set key outside right top Left reverse samplen 2 font ',8'
set format y '%g'
set title 'Customer window'
$d0 << EOD
1000 484.295
65536 511.51
EOD
$d1 << EOD
1000 495.211
65536 491.635
EOD
$d2 << EOD
1000 485.776
65536 506.137
EOD
$d3 << EOD
1000 499.327
65536 487.304
EOD
$d4 << EOD
1000 497.829
65536 531.564
EOD
$d5 << EOD
1000 3766.8
65536 1272.79
EOD
$d6 << EOD
1000 3674.03
65536 886.908
EOD
$d7 << EOD
1000 3751.92
65536 3272.91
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
1000 457.139
65536 446.493
EOD
$d1 << EOD
1000 459.933
65536 440.314
EOD
$d2 << EOD
1000 459.618
65536 459.628
EOD
$d3 << EOD
1000 467.885
65536 447.705
EOD
$d4 << EOD
1000 453.514
65536 439.132
EOD
$d5 << EOD
1000 3891.74
65536 4305.26
EOD
$d6 << EOD
1000 3524.06
65536 3777.3
EOD
$d7 << EOD
1000 3583.91
65536 3678.57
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
1000 344.142
65536 414.396
EOD
$d1 << EOD
1000 344.738
65536 381.111
EOD
$d2 << EOD
1000 357.531
65536 406.358
EOD
$d3 << EOD
1000 355.212
65536 406.974
EOD
$d4 << EOD
1000 345.959
65536 418.366
EOD
$d5 << EOD
1000 3944.81
65536 6483.98
EOD
$d6 << EOD
1000 3811.9
65536 7129.11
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
1000 247.763
65536 244.268
EOD
$d1 << EOD
1000 241.839
65536 250.432
EOD
$d2 << EOD
1000 253.656
65536 261.178
EOD
$d3 << EOD
1000 262.459
65536 239.911
EOD
$d4 << EOD
1000 264.663
65536 252.2
EOD
$d5 << EOD
1000 3865.17
65536 6283.76
EOD
$d6 << EOD
1000 3518.19
65536 6373.28
EOD
$d7 << EOD
1000 4763.94
65536 7681.01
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
1000 671.452
65536 641.729
EOD
$d1 << EOD
1000 531.529
65536 471.481
EOD
$d2 << EOD
1000 7717.88
65536 9252.49
EOD
$d3 << EOD
1000 1869.42
65536 1790.82
EOD
$d4 << EOD
1000 241.339
65536 245.65
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 93982.1
65536 84614.6
EOD
$d1 << EOD
1000 872570
65536 783684
EOD
$d2 << EOD
1000 91427.6
65536 75806.1
EOD
$d3 << EOD
1000 50918.2
65536 40186.2
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
