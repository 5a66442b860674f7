#!/usr/bin/env bash
# kestrixapp on the synthetic camera with the camera plug-in's panels, on a virtual X display, at
# the scaling factors 100 and 150: the test-only driver plug-in uses the three tool entries, the
# expert exposure slider and the grey pipette, and grabs the window; the grab must not be uniform.
# Usage: camerapanels_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG stem>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
result=0
for factor in 100 150; do
    # The seed with the scaling factor.
    tmp=$(mktemp)
    sed "/^\[ver.2.1\]/a ScalingFactor=$factor" "$seed" > "$tmp"
    (
        make_scratch_app "$bin" "$tmp"
        cp "$driver" "$app/Plugins/"
        export CAMERAPANELS_DRIVER_LOG=$scratch/driver.txt CAMERAPANELS_GRAB=$scratch/grab.png
        status=0
        QT_QPA_PLATFORM=xcb xvfb_run 1920x1040x24 "$app/kestrixapp" >"$scratch/out.txt" 2>&1 ||
            status=$?
        echo "factor $factor, exit code $status"
        cat "$CAMERAPANELS_DRIVER_LOG" 2>/dev/null || tail -20 "$scratch/out.txt"
        [[ -e "$CAMERAPANELS_GRAB" ]] && cp "$CAMERAPANELS_GRAB" "$keep-$factor.png"
        spread=$(convert "$CAMERAPANELS_GRAB" -format '%[fx:standard_deviation>0]' info: 2>/dev/null || echo 0)
        [[ $status == 0 && $spread == 1 ]] && tail -n 1 "$CAMERAPANELS_DRIVER_LOG" | grep -qx DONE
    ) || result=1
    rm -f "$tmp"
done
exit $result
