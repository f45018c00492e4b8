# Bar chart of a comparison run: time to first window and large-payload install time per
# contender, medians in ms. Called as:
#   gnuplot -e "window='window.dat'; install='install.dat'; out='results.png'" chart.gp
set terminal pngcairo size 1100,460 font "DejaVu Sans,10"
set output out
set datafile separator "\t"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.8
set grid ytics
set yrange [0:*]
set offsets 0, 0, graph 0.08, 0
set xtics rotate by -20 scale 0
set key off
set multiplot layout 1,2
set title "Time to first window, sample payload (ms)"
plot window using 2:xtic(1) lc rgb "#4a7ab5", \
     window using ($0):2:(sprintf("%.0f", $2)) with labels offset 0,0.7
set title "Install, large payload (ms)"
plot install using 2:xtic(1) lc rgb "#c0504d", \
     install using ($0):2:(sprintf("%.0f", $2)) with labels offset 0,0.7
unset multiplot
