#!/usr/bin/env bash
# The video library's JPEG codec against tjbench on the same frames at quality 60, 4:2:0, bottom-up BGR:
# the two run alternately ROUNDS times (default 3) and the medians of their megapixels per second are
# compared. Usage: bench/tembo/tjbench.sh [build-dir] [rounds]  (an optimised build with tembo_bench).
set -euo pipefail
build=${1:-build}
rounds=${2:-3}
bench=$build/bin/tembo_bench
[ -x "$bench" ] || { echo "no $bench: cmake --build $build --target tembo_bench" >&2; exit 1; }
command -v tjbench >/dev/null || { echo "no tjbench (Debian package libjpeg-turbo-progs)" >&2; exit 1; }
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
"$bench" --write-frames "$frames"

results=$frames/results
: >"$results"
for _ in $(seq "$rounds"); do
    for size in 160x120 640x480; do
        # The quiet table's data row: format, subsampling, quality, width, height, compress Mpixels/s,
        # ratio, decompress Mpixels/s.
        tjbench "$frames/frame-$size.ppm" 60 -subsamp 420 -bgr -bottomup -quiet -nowrite -benchtime 1 \
            -warmup 0.5 | awk -v s="$size" '$1 == "BGR" { print "tjbench encode " s, $7; print "tjbench decode " s, $9 }' \
            >>"$results"
    done
    # Only the codec's cases, read from the JSON reporter: Google Benchmark's CSV reporter aborts when
    # the cases do not all carry the same counters. JSON puts one field on a line: "name" opens a case,
    # whose "Mpixels_per_s" follows; the rate is written out in plain decimals for sort -n below.
    "$bench" --benchmark_filter='^(Encode|Decode)/' --benchmark_min_time=1 --benchmark_format=json 2>/dev/null |
        awk -F'"' '$2 == "name" { split($4, n, "/"); what = "tembo " tolower(n[1]) " " n[2] "x" n[3] }
            $2 == "Mpixels_per_s" { v = $3; gsub(/[:, ]/, "", v); printf "%s %.3f\n", what, v + 0 }' \
        >>"$results"
done
for who in tembo tjbench; do
    grep -q "^$who " "$results" || { echo "$who gave no codec figures" >&2; exit 1; }
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-8s %-8s %12s %12s %7s\n' what size tembo tjbench ratio
for what in encode decode; do
    for size in 160x120 640x480; do
        ours=$(awk -v k="tembo $what $size" '$1 " " $2 " " $3 == k { print $4 }' "$results" | median)
        theirs=$(awk -v k="tjbench $what $size" '$1 " " $2 " " $3 == k { print $4 }' "$results" | median)
        printf '%-8s %-8s %12.1f %12.1f %7.2f\n' "$what" "$size" "$ours" "$theirs" "$(echo "$ours / $theirs" | bc -l)"
    done
done
echo "(megapixels per second, medians of $rounds alternate runs; $(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-))"
