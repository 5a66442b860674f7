#!/usr/bin/env bash
# Writes the golden images of the bridge's options window and preview into
# hostbridge/tools/tests/golden from hostbridge_ui_demo's scripted run. Run from the repository
# root after a change of what the windows show (the option file's rows, the toolbar, the preview's
# painting), look at the new images, then commit them.
# Usage: scripts/make_hostbridge_ui_goldens.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
source scripts/common.sh
kestrix_build "$build" hostbridge_ui_demo
tests=hostbridge/tools/tests
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$build/bin/hostbridge_ui_demo" --script "$tests/data/ui_demo_script.txt" --shots "$shots" >/dev/null
cp "$shots/01_Preview.png" "$tests/golden/ui_demo_preview_fit.png"
cp "$shots/02_USB_3.0_Camera.png" "$tests/golden/ui_demo_options.png"
cp "$shots/02_Preview.png" "$tests/golden/ui_demo_preview_lens.png"
echo "wrote ui_demo_preview_fit.png, ui_demo_options.png and ui_demo_preview_lens.png in $tests/golden"
