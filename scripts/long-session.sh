#!/usr/bin/env bash
# The long session's exit, repeated (a measurement, not part of the test suite).
#
# On a virtual X server (display :${LONG_SESSION_DISPLAY:-62}) with openbox as its window
# manager, runs scripts/long-session.py RUNS times against each build's program: DEMOS
# demonstrations, the sweep with the plot window open, "Vše" three times, then the main window
# closed as by its close button. Each run must end within 1 s of the close, and no stage after
# the demonstrations may leave the window without answering for 250 ms or more (the
# demonstrations' own batches wait on the 100 clicks queued ahead of them, and are only printed).
# Prints a line per run and, per build, the worst exit and the worst answer; exits non-zero on a
# failure.
#
# Settings (environment): RUNS (10), DEMOS (20000), BUILDS (build/default build/sanitize),
# LONG_SESSION_DISPLAY (62), KEEP_WORK=1 keeps the temporary folder with every run's output.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNS=${RUNS:-10}
export DEMOS=${DEMOS:-20000}
BUILDS=${BUILDS:-"$ROOT/build/default $ROOT/build/sanitize"}
DISPLAY_NUMBER=${LONG_SESSION_DISPLAY:-62}
EXIT_LIMIT_MS=1000
STALL_LIMIT_MS=250

log() { printf '[long-session] %s\n' "$*" >&2; }

source "$ROOT/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" xvfb openbox python3-xlib

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumera-long-session.XXXXXX")
xpid= wmpid=
cleanup() {
    [ -z "$wmpid" ] || kill "$wmpid" 2>/dev/null || true
    [ -z "$xpid" ] || kill "$xpid" 2>/dev/null || true
    if [ "${KEEP_WORK:-0}" = 1 ]; then log "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

Xvfb ":$DISPLAY_NUMBER" -screen 0 2560x1440x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=:$DISPLAY_NUMBER
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break; sleep 0.05; done
openbox >"$WORK/openbox.log" 2>&1 &
wmpid=$!
sleep 1

mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
export LSAN_OPTIONS=$LUMERA_LSAN_OPTIONS
failures=0
for build in $BUILDS; do
    name=$(basename "$build")
    cmake --build "$build" --target lumera -j"$(lumera_jobs)" >/dev/null
    worst_exit=0 worst_stall=0
    for ((k = 1; k <= RUNS; k++)); do
        out=$WORK/$name-$k.txt
        set +e
        /usr/bin/python3 "$ROOT/scripts/long-session.py" "$build/app/lumera" >"$out" \
            2>"$WORK/$name-$k.log"
        rc=$?
        set -e
        exit_ms=$(sed -n 's/^exit \([0-9]*\) ms.*/\1/p' "$out")
        stall=$(grep '^stage ' "$out" | grep -v '^stage \(start\|demonstrations\):' |
            sed -n 's/.*worst answer \([0-9]*\) ms.*/\1/p' | sort -n | tail -n 1)
        verdict=PASS
        if [ "$rc" -ne 0 ] || [ -z "$exit_ms" ] || [ "$exit_ms" -ge "$EXIT_LIMIT_MS" ] ||
            [ -z "$stall" ] || [ "$stall" -ge "$STALL_LIMIT_MS" ]; then
            verdict=FAIL
            failures=$((failures + 1))
        fi
        [ -z "$exit_ms" ] || [ "$exit_ms" -le "$worst_exit" ] || worst_exit=$exit_ms
        [ -z "$stall" ] || [ "$stall" -le "$worst_stall" ] || worst_stall=$stall
        log "$name $k/$RUNS: exit ${exit_ms:-?} ms, worst answer after the demonstrations ${stall:-?} ms, $(sed -n 's/^demonstrations.*: //p' "$out"), $verdict"
        sed 's/^/    /' "$out" >&2
    done
    echo "$name: $RUNS runs, worst exit $worst_exit ms, worst answer $worst_stall ms" >>"$WORK/summary"
done
echo "----"
cat "$WORK/summary"
echo "failures: $failures"
[ "$failures" -eq 0 ]
