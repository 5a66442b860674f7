#!/usr/bin/env bash
# kestrixapp with the annotation plug-in, the simulated camera and the driver plug-in, from a
# scratch folder on a virtual X display. The driver draws an arrow and a text and closes the
# window; its log lines and the window grabs it saves are checked here.
# Usage: annotate_in_program.sh <build bin folder> <driver plug-in> <session seed> <kept PNG>
set -euo pipefail
bin=$1 driver=$2 seed=$3 keep=$4

source "$(dirname "$0")/../../../../app/mainwindow/tests/support/scratchapp.sh"
make_scratch_app "$bin" "$seed"
cp "$bin/Plugins/MarkupKit.so" "$driver" "$app/Plugins/"
export KESTRIX_ANNOTATION_GRAB=$scratch/grab
run_scratch_app AnnotationDriver "$scratch/grab-after.png" "$keep"
expect() { expect_log AnnotationDriver "$1"; }
expect 'arrow pos (100, 100) len (100, -100) w 2'
expect 'text pos (300, 200) txt "Note" fsize 16'
expect 'undo creations 2'
expect 'done'

# Pixels of the annotation colour (0, 177, 253) in a region of a grab.
count_colour() {
    local png=$1 x=$2 y=$3 w=$4 h=$5
    convert "$png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { g = $4 - 177; b = $5 - 253; if (g < 0) g = -g; if (b < 0) b = -b;
                                if ($3 <= 10 && g <= 10 && b <= 10) n++ } END { print n + 0 }'
}
read -r _ hx hy hw hh _ tx ty tw th < <(grep -a 'AnnotationDriver: regions' "$log" | sed 's/.*regions //')
head_before=$(count_colour "$scratch/grab-before.png" "$hx" "$hy" "$hw" "$hh")
text_before=$(count_colour "$scratch/grab-before.png" "$tx" "$ty" "$tw" "$th")
head_after=$(count_colour "$scratch/grab-after.png" "$hx" "$hy" "$hw" "$hh")
text_after=$(count_colour "$scratch/grab-after.png" "$tx" "$ty" "$tw" "$th")
echo "annotation colour at the head: $head_before -> $head_after, in the text box: $text_before -> $text_after"
[[ $head_before == 0 && $text_before == 0 && $head_after -gt 0 && $text_after -gt 0 && $status == 0 && $fail == 0 ]]
