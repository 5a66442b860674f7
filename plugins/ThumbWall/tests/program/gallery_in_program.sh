#!/usr/bin/env bash
# kestrixapp with the gallery plug-in and the driver plug-in on a virtual X display, the media
# folder holding four single-colour images. The driver waits for the thumbnails, asks for a
# screenshot, opens the second item and folds and unfolds the bar; the log and the screenshot are
# checked here: the bar 180 px wide at the left, the dark list background and the four colours.
# Usage: gallery_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
mkdir -p "${TMPDIR:-/tmp}"
make_scratch_app "$bin" "$seed"
media=$scratch/media
mkdir -p "$media"
# Written one after another: newest first puts blue first and green second.
convert -size 320x240 xc:'rgb(220,40,40)' -type TrueColor "PNG24:$media/red.png"; sleep 1.1
convert -size 320x240 xc:'rgb(230,200,30)' -type TrueColor "PNG24:$media/yellow.png"; sleep 1.1
convert -size 320x240 xc:'rgb(40,200,60)' -type TrueColor "PNG24:$media/green.png"; sleep 1.1
convert -size 320x240 xc:'rgb(40,80,230)' -type TrueColor "PNG24:$media/blue.png"
printf 'MediaPath=%s\nShowGallerybar=true\n' "$media" >>"$data/profiles/lastsession.ini"
cp "$bin/Plugins/ThumbWall.so" "$driver" "$app/Plugins/"
export THUMBWALL_SHOT_REQUEST=$scratch/shot-request THUMBWALL_SHOT_DONE=$scratch/shot-done

cat >"$scratch/inner.sh" <<'INNER'
set -u
app=$1 scratch=$2
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$scratch/out.txt" 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    if [[ -e "$THUMBWALL_SHOT_REQUEST" ]]; then
        name=$(head -n 1 "$THUMBWALL_SHOT_REQUEST")
        sleep 0.5
        import -window root "$scratch/$name.png"
        rm -f "$THUMBWALL_SHOT_REQUEST"
        touch "$THUMBWALL_SHOT_DONE"
    fi
    sleep 0.2
done
wait "$pid"
rc=$?
echo "exit code: $rc"
[[ $rc == 0 ]]
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$app" "$scratch" || status=$?
[[ -e "$scratch/gallery.png" ]] && cp "$scratch/gallery.png" "$keep"
log="$data/errlog.txt"
grep -a "GalleryDriver: " "$log" || { tail -20 "$scratch/out.txt"; exit 1; }
fail=0
expect() { grep -aqE -- "GalleryDriver: $1" "$log" || { echo "missing: $1"; fail=1; }; }
expect 'gallery created'
expect 'items 4 thumbnails 4'
expect 'screenshot gallery taken 1'
expect 'opened green.png 320x240'
expect 'folded 16 list shown 0'
expect 'unfolded 180 list shown 1'
expect 'done'
read -r bx by bw bh lx ly lw lh < <(grep -a 'GalleryDriver: bar' "$log" | sed 's/.*bar \([0-9 -]*\) list \([0-9 -]*\)/\1 \2/')
echo "bar ${bw}x${bh}+${bx}+${by}, list ${lw}x${lh}+${lx}+${ly}"
[[ $bw == 180 && $bx -lt 40 ]] || { echo "bar not 180 px wide at the left"; fail=1; }
# Pixels of a colour (within a small distance) in the list's part of the screenshot.
count_colour() {
    convert "$scratch/gallery.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage -depth 8 txt:- |
        awk -F'[(),]' -v r="$1" -v g="$2" -v b="$3" 'NR > 1 { dr = $3 - r; dg = $4 - g; db = $5 - b;
            if (dr * dr + dg * dg + db * db <= 75) n++ } END { print n + 0 }'
}
for colour in "69 69 69" "220 40 40" "230 200 30" "40 200 60" "40 80 230"; do
    n=$(count_colour $colour)
    echo "list pixels of ($colour): $n"
    [[ $n -gt 1000 ]] || fail=1
done
[[ $fail == 0 ]] || tail -25 "$log"
[[ $status == 0 && $fail == 0 ]]
