#!/usr/bin/env bash
# kestrixapp on the synthetic camera with the video plug-in, on a virtual X display: the test-only
# driver plug-in records about 2 s through the video tool as webm and as mp4, counting the frames
# each writer accepted. ffprobe must find in each file the codec of the writer's code, the size
# and rate it was initialised with, and exactly the counted frames.
# Usage: recording_in_program.sh <build bin folder> <driver plug-in> <session seed>
set -euo pipefail
bin=$1 driver=$2 seed=$3

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/ClipDeck.so" "$driver" "$app/Plugins/"
export CLIPDECK_RECORD_LOG=$scratch/driver.txt CLIPDECK_RECORD_DIR=$scratch/videos
mkdir -p "$CLIPDECK_RECORD_DIR"

status=0
QT_QPA_PLATFORM=xcb xvfb_run 1920x1040x24 "$app/kestrixapp" >"$scratch/out.txt" 2>&1 || status=$?
echo "exit code: $status"
cat "$CLIPDECK_RECORD_LOG" 2>/dev/null || true
if [[ $status != 0 ]] || ! tail -n 1 "$CLIPDECK_RECORD_LOG" 2>/dev/null | grep -qx DONE; then
    tail -20 "$scratch/out.txt"
    exit 1
fi

# ffprobe's codec name for each code the writers offer for these formats.
declare -A codec=([FMP4]=mpeg4 [X264]=h264 [H264]=h264 [VP80]=vp8 [VP90]=vp9)
files=0
while read -r _ path _ code _ size _ rate _ frames; do
    files=$((files + 1))
    IFS=, read -r name width height fps duration counted < <(ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=codec_name,width,height,r_frame_rate,duration,nb_read_frames -of csv=p=0 "$path")
    echo "$path: $name ${width}x${height} $fps ${duration}s $counted frames"
    want=${codec[$code]:-unknown}
    [[ $name == "$want" ]] || { echo "codec $name, wanted $want ($code)"; status=1; }
    [[ ${width}x${height} == "$size" ]] || { echo "size ${width}x${height}, wanted $size"; status=1; }
    [[ $counted == "$frames" ]] || { echo "$counted frames, the writer accepted $frames"; status=1; }
    # The stored rate; a container without one (a time base of 1000) is judged by frames / duration.
    if ! awk -v got="$fps" -v want="$rate" -v n="$counted" -v d="$duration" 'BEGIN {
            split(got, g, "/"); split(want, w, "/"); r = g[2] ? g[1] / g[2] : 0; wanted = w[1] / w[2]
            if (r > 0 && r < 1000) exit !(r == wanted)
            exit !(d > 0 && (n / d - wanted) * (n / d - wanted) <= 1) }'; then
        echo "rate $fps (${duration}s), wanted $rate"
        status=1
    fi
done < <(grep '^file ' "$CLIPDECK_RECORD_LOG")
[[ $files == 2 ]] || { echo "$files files logged, wanted 2"; status=1; }
exit $status
