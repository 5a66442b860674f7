#!/usr/bin/env bash
# kestrixapp with the focus stacking and histogram plug-ins, the simulated camera scripted to
# 1280 x 960 and the driver plug-in, from a scratch folder on a virtual X display. The driver
# records a focus series, waits for the saved stack and shows the histogram of a colour frame;
# its log lines and the two screen grabs are checked here.
# Usage: focus_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG prefix>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/FocusMerge.so" "$bin/Plugins/LevelsView.so" "$driver" "$app/Plugins/"
mkdir -p "$scratch/media" "$scratch/grabs"
export FOCUS_MEDIA=$scratch/media FOCUS_GRABS=$scratch/grabs
cat > "$scratch/simcam.json" <<'JSON'
{"cameras": [{"name": "SimCam_1", "caps": 257, "size": [1280, 960],
              "modes": [{"id": 0, "size": [1280, 960], "scale": 1}], "liveMode": 0}]}
JSON
export KESTRIX_SIMCAM_SCRIPT=$scratch/simcam.json
run_scratch_app FocusDriver "$scratch/grabs/zstack.png" "$keep-zstack.png"
[[ -e "$scratch/grabs/histogram.png" ]] && cp "$scratch/grabs/histogram.png" "$keep-histogram.png"
expect_log FocusDriver 'stack saved 1'
expect_log FocusDriver 'done'
ls "$FOCUS_MEDIA"

# Pixels near a colour in a region of a grab.
count_colour() {
    local png=$1 x=$2 y=$3 w=$4 h=$5 r=$6 g=$7 b=$8
    convert "$png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -F'[(),]' -v r="$r" -v g="$g" -v b="$b" 'NR > 1 { dr = $3 - r; dg = $4 - g; db = $5 - b;
            if (dr < 0) dr = -dr; if (dg < 0) dg = -dg; if (db < 0) db = -db;
            if (dr <= 40 && dg <= 40 && db <= 40) n++ } END { print n + 0 }'
}
curves=1
if read -r _ _ _ hx hy hw hh < <(grep -a 'FocusDriver: histogram rect' "$log" | tail -n 1 | sed 's/.*rect /x x x /'); then
    red=$(count_colour "$scratch/grabs/histogram.png" "$hx" "$hy" "$hw" "$((hh + 2))" 245 32 8)
    green=$(count_colour "$scratch/grabs/histogram.png" "$hx" "$hy" "$hw" "$((hh + 2))" 0 181 78)
    blue=$(count_colour "$scratch/grabs/histogram.png" "$hx" "$hy" "$hw" "$((hh + 2))" 52 42 149)
    echo "curve pixels: red $red, green $green, blue $blue"
    [[ $red -gt 0 && $green -gt 0 && $blue -gt 0 ]] && curves=0
fi
# The overlay box (grey at 0.6 opacity) shows in the z-stack grab.
spread=$(convert "$scratch/grabs/zstack.png" -format '%[fx:standard_deviation>0.01]' info:)
echo "z-stack grab not uniform: $spread"
[[ $status == 0 && $fail == 0 && $curves == 0 && $spread == 1 ]]
