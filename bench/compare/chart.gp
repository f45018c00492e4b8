# Chart of a comparison run: time to first window; large-payload install time per
# contender, cold and warm (medians in ms); many-files install time per contender (s);
# ours' install-time ratios paired by round. Called as:
#   gnuplot -e "window='window.dat'; install='install.dat'; many='many.dat'; pairs='pairs.dat'; out='results.png'" chart.gp
# install.dat: contender, cold, warm; many.dat: contender, seconds; pairs.dat: round,
# ours / limit cold and warm, ours / NSIS `CRCCheck off` cold and warm, ours / verified
# limit many files ("NaN" where missing; pairs may be '' for none).
set terminal pngcairo size 2000,520 font "DejaVu Sans,10"
set output out
set datafile separator "\t"
set datafile missing "NaN"
set style fill solid 0.8 border -1
set grid ytics
set yrange [0:*]
set offsets 0, 0, graph 0.08, 0
# The large install panel, with two bars per contender, gets the most room.
set multiplot
set size 0.2, 1
set origin 0, 0

set style data histograms
set style histogram clustered gap 1
set boxwidth 0.8
set xtics rotate by -20 scale 0
set key off
set title "Time to first window, sample payload (ms)"
plot window using 2:xtic(1) lc rgb "#4a7ab5", \
     window using ($0):2:(sprintf("%.0f", $2)) with labels offset 0,0.7

# Two bars a cluster, each a third of the cluster's unit wide: centres at -1/6 and +1/6.
set size 0.33, 1
set origin 0.2, 0
set key top right
set title "Install, large payload (ms)"
plot install using 2:xtic(1) title "cold" lc rgb "#c0504d", \
     install using 3 title "warm" lc rgb "#e6a04e", \
     install using ($0 - 1.0/6):2:(sprintf("%.0f", $2)) with labels offset 0,0.7 font ",8" notitle, \
     install using ($0 + 1.0/6):3:(sprintf("%.0f", $3)) with labels offset 0,0.7 font ",8" notitle

set size 0.21, 1
set origin 0.53, 0
set key off
set title "Install, many small files, cold (s)"
plot many using 2:xtic(1) lc rgb "#8064a2", \
     many using ($0):2:(sprintf("%.1f", $2)) with labels offset 0,0.7 font ",8"

if (strlen(pairs) > 0) {
    unset style data
    set xtics norotate scale 1 1
    # Rounds count from 1; a run of one round still gets a range.
    set xrange [0.5:*]
    set offsets 0, 0.5, graph 0.08, 0
    set size 0.26, 1
    set origin 0.74, 0
    set title "Ours / contender, paired by round\n(dashed: goals 1.10 × limit and 1.00 × NSIS, warm)"
    set key below maxcols 2
    set xtics 1
    set arrow 1 from graph 0, first 1.10 to graph 1, first 1.10 nohead dt 2 lc rgb "#c0504d"
    set arrow 2 from graph 0, first 1.00 to graph 1, first 1.00 nohead dt 2 lc rgb "#4a7ab5"
    plot pairs using 1:2 with linespoints pt 7 lc rgb "#c0504d" title "vs limit, cold", \
         pairs using 1:3 with linespoints pt 5 lc rgb "#e6a04e" title "vs limit, warm", \
         pairs using 1:4 with linespoints pt 6 dt 3 lc rgb "#4a7ab5" title "vs NSIS nocrc, cold", \
         pairs using 1:5 with linespoints pt 4 dt 3 lc rgb "#7fb2e5" title "vs NSIS nocrc, warm", \
         pairs using 1:6 with linespoints pt 9 lc rgb "#8064a2" title "vs verified limit, many files"
}
unset multiplot
