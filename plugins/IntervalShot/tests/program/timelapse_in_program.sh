#!/usr/bin/env bash
# kestrixapp with the time-lapse plug-in and the driver plug-in on a virtual X display, its media
# folder holding a five-frame series the driver writes. The driver shows the folder's icon, opens
# the folder, plays it and asks for a screenshot of the icon and of the playing series; the
# screenshot regions must not be uniform and the frames must come in order.
# Usage: timelapse_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG prefix>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
mkdir -p "${TMPDIR:-/tmp}"
make_scratch_app "$bin" "$seed"
mkdir -p "$scratch/media"
printf 'MediaPath=%s\n' "$scratch/media" >>"$data/profiles/lastsession.ini"
cp "$bin/Plugins/IntervalShot.so" "$driver" "$app/Plugins/"
export INTERVALSHOT_SHOT_REQUEST=$scratch/shot-request INTERVALSHOT_SHOT_DONE=$scratch/shot-done

cat >"$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
regions=0
# Serves the driver's screenshot requests (the driver gives up on its own).
while kill -0 "$pid" 2>/dev/null; do
    if [[ -e "$INTERVALSHOT_SHOT_REQUEST" ]]; then
        name=$(head -n 1 "$INTERVALSHOT_SHOT_REQUEST")
        sleep 0.5
        import -window root "$scratch/$name.png"
        while read -r kind x y w h; do
            spread=$(convert "$scratch/$name.png" -crop "${w}x${h}+${x}+${y}" +repage \
                -format '%[fx:standard_deviation>0.01]' info:)
            echo "$name: $kind ${w}x${h}+${x}+${y} not uniform: $spread"
            [[ "$spread" == 1 ]] || regions=1
        done < <(tail -n +2 "$INTERVALSHOT_SHOT_REQUEST")
        rm -f "$INTERVALSHOT_SHOT_REQUEST"
        touch "$INTERVALSHOT_SHOT_DONE"
    fi
    sleep 0.2
done
wait "$pid"
rc=$?
echo "exit code: $rc"
[[ $rc == 0 && $regions == 0 ]]
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
for name in gallery playing; do
    [[ -e "$scratch/$name.png" ]] && cp "$scratch/$name.png" "$keep-$name.png"
done
log="$data/errlog.txt"
grep -a "TimeLapseDriver: \|Time lapse plugin loaded" "$log" || { tail -20 "$scratch/out.txt"; exit 1; }
fail=0
expect() { grep -aqE -- "$1" "$log" || { echo "missing: $1"; fail=1; }; }
expect 'Time lapse plugin loaded'
expect 'TimeLapseDriver: icon 160x120 channels 4'
expect 'TimeLapseDriver: medium type 33 frame 1$'
expect 'TimeLapseDriver: frames 1 2 3( 4)?( 5)?$'
expect 'TimeLapseDriver: screenshot gallery taken 1'
expect 'TimeLapseDriver: screenshot playing taken 1'
expect 'TimeLapseDriver: done'
# The panel sits centred at the bottom of the image view.
read -r px py pw ph vx vy vw vh < <(grep -a 'TimeLapseDriver: panel' "$log" | sed 's/.*panel \([0-9 -]*\) view \([0-9 -]*\)/\1 \2/')
centre=$((px + pw / 2 - (vx + vw / 2)))
echo "panel ${pw}x${ph}+${px}+${py}, view ${vw}x${vh}+${vx}+${vy}, off centre by $centre"
[[ ${centre#-} -le 2 && $py -gt $((vy + vh / 2)) && $((py + ph)) -le $((vy + vh)) ]] || fail=1
# The view shows a frame of the series, (40 k, 120, 60), not the camera.
middle=$(convert "$scratch/playing.png" -crop "40x40+$((vx + vw / 2 - 20))+$((vy + vh / 2 - 20))" +repage \
    -scale 1x1! -depth 8 -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)
echo "view middle: $middle"
read -r mr mg mb <<<"$middle"
[[ $((mr % 40)) -le 2 && ${mg} -ge 117 && ${mg} -le 123 && ${mb} -ge 57 && ${mb} -le 63 ]] || fail=1
# The icon shows the series' third shot, (120, 120, 60), as cards with black outlines.
read -r ix iy iw ih < <(grep -a 'TimeLapseDriver: icon region' "$log" | sed 's/.*region //')
count_colour() {
    convert "$scratch/gallery.png" -crop "${iw}x${ih}+${ix}+${iy}" +repage -depth 8 txt:- |
        awk -F'[(),]' -v r="$1" -v g="$2" -v b="$3" 'NR > 1 { dr = $3 - r; dg = $4 - g; db = $5 - b;
            if (dr * dr + dg * dg + db * db <= 75) n++ } END { print n + 0 }'
}
shot=$(count_colour 120 120 60)
outline=$(count_colour 0 0 0)
echo "icon pixels of the third shot: $shot, of the outlines: $outline"
[[ $shot -gt 5000 && $outline -gt 300 ]] || fail=1
[[ $status == 0 && $fail == 0 ]]
