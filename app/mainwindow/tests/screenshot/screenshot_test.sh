#!/usr/bin/env bash
# kestrixapp as a user sees it: started from a scratch folder on a virtual X display with the
# synthetic camera of the camera SDK (the seed of ./run.sh), two screenshots 1 s apart must differ in the centre (the live image moves)
# and not be uniform there; SIGTERM then ends the program with 0 and the end banner.
# Usage: screenshot_test.sh <build bin folder> <session seed> <kept PNG>
set -euo pipefail
bin=$1 seed=$2 keep=$3

source "$(dirname "$0")/../support/scratchapp.sh"
make_scratch_app "$bin" "$seed"

cat > "$scratch/inner.sh" <<'INNER'
set -u
app=$1 shots=$2 log=$3
QT_QPA_PLATFORM=xcb "$app/kestrixapp" >"$shots/out.txt" 2>&1 &
pid=$!
# Waits for the live image: up to a minute of shot pairs, not a timed assertion.
ok=0
for _ in $(seq 30); do
    sleep 1
    import -window root "$shots/a.png" 2>/dev/null || continue
    sleep 1
    import -window root "$shots/b.png" 2>/dev/null || continue
    for s in a b; do
        convert "$shots/$s.png" -gravity center -crop 400x300+0+0 +repage "$shots/$s-centre.png"
    done
    differ=$(compare -metric AE "$shots/a-centre.png" "$shots/b-centre.png" null: 2>&1 || true)
    spread=$(convert "$shots/b-centre.png" -format '%[fx:standard_deviation>0.01]' info:)
    if [[ "${differ%% *}" != 0 && "$spread" == 1 ]]; then ok=1; break; fi
done
kill -TERM "$pid"
wait "$pid"
rc=$?
echo "live image moving: $ok, exit code: $rc"
grep -q -- '------------------- Session finished: ' "$log" || { echo "no end banner"; exit 1; }
[[ $ok == 1 && $rc == 0 ]]
INNER
status=0
xvfb_run 1920x1040x24 bash "$scratch/inner.sh" "$scratch/app" "$scratch" "$data/errlog.txt" || status=$?
[[ -e "$scratch/b.png" ]] && cp "$scratch/b.png" "$keep"
[[ $status == 0 ]] || { cat "$scratch/out.txt" 2>/dev/null | tail -20; }
exit $status
