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
plot 1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Plant window'
plot 1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Stock window'
plot 1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Employee window'
plot 1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Invoice window'
plot 1000 with lines dt 2 lc rgb 'black' title 'target 1 ms'
set title 'Start-up, login, first menu choice'
$d0 << EOD
1000 40003
65536 39759.2
EOD
$d1 << EOD
1000 15816.7
65536 16788.8
EOD
$d2 << EOD
1000 31234.2
65536 34725.3
EOD
plot $d0 using 1:2 with linespoints lw 2 pt 7 title 'First login', \
     $d1 using 1:2 with linespoints lw 2 pt 7 title 'Password hash', \
     $d2 using 1:2 with linespoints lw 2 pt 7 title 'First menu choice', \
     50000 with lines dt 2 lc rgb 'black' title 'target 50 ms'
unset multiplot
