# Bar chart of a comparison run: time to first window and large-payload install time per
# contender. Called as: gnuplot -e "data='chart.dat'; out='results.png'" chart.gp
set terminal pngcairo size 1100,460 font "DejaVu Sans,10"
set output out
set datafile separator "\t"
set datafile missing "?"
set style data histograms
set style fill solid 0.8 border -1
set boxwidth 0.7
set grid ytics
set yrange [0:*]
set xtics rotate by -25
set key off
set multiplot layout 1,2
set title "Time to first window, sample payload (ms)"
plot data using 2:xtic(1) skip 1 lc rgb "#4a7ab5"
set title "Install, large payload (ms)"
plot data using 3:xtic(1) skip 1 lc rgb "#c0504d"
unset multiplot
