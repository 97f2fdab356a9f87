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
1000 193.7
65536 112.184
EOD
$d1 << EOD
1000 194.024
65536 110.466
EOD
$d2 << EOD
1000 184.27
65536 107.123
EOD
$d3 << EOD
1000 189.465
65536 107.674
EOD
$d4 << EOD
1000 204.798
65536 130.298
EOD
$d5 << EOD
1000 779.086
65536 775.868
EOD
$d6 << EOD
1000 815.643
65536 803.244
EOD
$d7 << EOD
1000 631.403
65536 631.163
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
1000 95.0315
65536 98.221
EOD
$d1 << EOD
1000 98.418
65536 98.95
EOD
$d2 << EOD
1000 95.4955
65536 98.503
EOD
$d3 << EOD
1000 97.174
65536 98.2755
EOD
$d4 << EOD
1000 104.832
65536 107.924
EOD
$d5 << EOD
1000 794.579
65536 791.644
EOD
$d6 << EOD
1000 760.791
65536 801.905
EOD
$d7 << EOD
1000 640.816
65536 669.457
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
1000 59.4265
65536 61.9055
EOD
$d1 << EOD
1000 60.645
65536 62.092
EOD
$d2 << EOD
1000 59.494
65536 62.0915
EOD
$d3 << EOD
1000 60.4355
65536 61.913
EOD
$d4 << EOD
1000 62.2845
65536 66.5
EOD
$d5 << EOD
1000 573.082
65536 574.674
EOD
$d6 << EOD
1000 480.64
65536 470.681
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
1000 53.576
65536 53.875
EOD
$d1 << EOD
1000 52.9945
65536 52.6555
EOD
$d2 << EOD
1000 52.3185
65536 53.1555
EOD
$d3 << EOD
1000 53.3265
65536 53.239
EOD
$d4 << EOD
1000 61.906
65536 60.4625
EOD
$d5 << EOD
1000 595.329
65536 616.734
EOD
$d6 << EOD
1000 628.894
65536 618.278
EOD
$d7 << EOD
1000 431.435
65536 433.753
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
1000 241.431
65536 226.28
EOD
$d1 << EOD
1000 107.986
65536 117.717
EOD
$d2 << EOD
1000 946.061
65536 1078.85
EOD
$d3 << EOD
1000 551.866
65536 618.105
EOD
$d4 << EOD
1000 28.225
65536 36.152
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Add Customer', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Add Plant', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Purchase (7 lines)', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'Bill recall', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'History', \
     1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 21269.2
65536 20718.1
EOD
$d1 << EOD
1000 35891.6
65536 33304.7
EOD
$d2 << EOD
1000 12967.5
65536 11569.9
EOD
$d3 << EOD
1000 24864
65536 24105.7
EOD
$d4 << EOD
1000 15342.6
65536 15317.6
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'Start to login window', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d3 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     $d4 using 1:2 with linespoints lw 2 pt 7 title 'bare Qt window (floor)', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
