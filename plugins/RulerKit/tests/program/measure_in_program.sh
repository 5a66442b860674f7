#!/usr/bin/env bash
# kestrixapp with the measurement plug-in, the simulated camera and the driver plug-in, from a
# scratch folder on a virtual X display. The driver measures a distance, an angle, a circle, a free
# form, a free line and the two line groups and closes the window; its log lines and the window
# grab it saves are checked here.
# Usage: measure_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/RulerKit.so" "$driver" "$app/Plugins/"
export KESTRIX_MEASURE_GRAB=$scratch/grab.png
run_scratch_app MeasureDriver "$scratch/grab.png" "$keep"
expect() { expect_log MeasureDriver "$1"; }
micro=$'\xce\xbc' # U+03BC
expect "object 66653/1 len (30, 40) Length 50.000 text \"50.000 ${micro}m\""
expect 'undo Create object | Animation Show/Hide'
expect 'object 66651/1 nodes QPolygonF Inner angle 90.000'
expect "object 66656/1 nodes QPolygonF Radius 50.000 text \"50.000 ${micro}m\" label \"R50.000 ${micro}m\""
expect 'object 66655/1 nodes QPolygonF Area 10000.000'
expect 'line kind 1 tool 66755'
expect 'object 66755/1 nodes QPolygonF Length 107.703'
expect 'line kind 2 tool 66658'
expect 'object 66658/1 len (0, 0) Length 0.000 text "" label "base"'
expect "object 66658/2 len (0, -50) Length 50.000 text \"50.000 ${micro}m\""
expect 'line kind 3 tool 66659'
expect 'object 66659/1 len (0, 0) Length 0.000 text "" label "base"'
# The label reads the stored distance, as the data window does.
expect "object 66659/2 len (40, 0) Length 40.000 text \"40.000 ${micro}m\" label \"40 ${micro}m\""
expect 'done'

# The line's middle shows the line colour on the grey; the panel is drawn.
read -r _ _ middle_x middle_y _ panel_x panel_y panel_w panel_h < <(grep -a 'MeasureDriver: grab saved 1' "$log" |
    sed 's/.*grab saved 1 //')
near=$(convert "$scratch/grab.png" -crop "5x5+$((middle_x - 2))+$((middle_y - 2))" +repage -depth 8 txt:- |
    grep -o 'srgb[a]*([0-9,]*' | tr -d 'srgba(' |
    awk -F, '{ d = ($1 > 0 ? $1 : -$1); g = $2 - 177; b = $3 - 253; if (g < 0) g = -g; if (b < 0) b = -b;
               if (d <= 10 && g <= 10 && b <= 10) n++ } END { print n + 0 }')
spread=$(convert "$scratch/grab.png" -crop "${panel_w}x${panel_h}+${panel_x}+${panel_y}" +repage \
    -format '%[fx:standard_deviation>0]' info:)
# The circle (with its centre cross and label) and the free form are drawn.
read -r _ circle_x circle_y circle_w circle_h _ form_x form_y form_w form_h < <(grep -a 'MeasureDriver: regions' "$log" |
    sed 's/.*regions //')
drawn() { convert "$scratch/grab.png" -crop "${3}x${4}+${1}+${2}" +repage -format '%[fx:standard_deviation>0]' info:; }
circle=$(drawn "$circle_x" "$circle_y" "$circle_w" "$circle_h")
form=$(drawn "$form_x" "$form_y" "$form_w" "$form_h")
echo "line colour pixels near the middle: $near, panel not uniform: $spread, circle: $circle, free form: $form"
[[ $near -gt 0 && $spread == 1 && $circle == 1 && $form == 1 && $status == 0 && $fail == 0 ]]
