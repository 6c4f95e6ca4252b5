#!/usr/bin/env bash
# Soak run of the random session (not part of the test suite).
#
# Drives the real window offscreen for many actions in the sanitizer build (address and
# undefined-behaviour sanitizers, leak checking on): half of the actions in the dot locale, half
# in the comma locale, in episodes that each open, use and close a window. Prints the seed, the
# actions per second and the result. Exits non-zero on a failed check or any sanitizer report.
#
# Settings (environment): ACTIONS (100000), LUMERA_SEED (a fresh seed when not given),
# BUILD_DIR (build/sanitize, configured with the "sanitize" preset),
# KEEP_WORK=1 keeps the temporary folder with the full output.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ACTIONS=${ACTIONS:-100000}
BUILD_DIR=${BUILD_DIR:-$ROOT/build/sanitize}
SEED=${LUMERA_SEED:-$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')}

log() { printf '[soak-session] %s\n' "$*" >&2; }

source "$ROOT/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}"

# --- the sanitizer build ---------------------------------------------------------------------
log "configuring $BUILD_DIR with the sanitize preset"
(cd "$ROOT" && cmake --preset sanitize -B "$BUILD_DIR" -DLUMERA_BUILD_TESTS=ON >/dev/null)
grep -q -- '-fsanitize=address,undefined' "$BUILD_DIR/CMakeCache.txt" ||
    log "warning: $BUILD_DIR is not a sanitizer build; the run checks the session only"
log "building lumera_robustness_tests in $BUILD_DIR"
cmake --build "$BUILD_DIR" --target lumera_robustness_tests -j"$(lumera_jobs)" >/dev/null
TOOL=$BUILD_DIR/tests/robustness/lumera_robustness_tests
[ -x "$TOOL" ] || { log "no $TOOL"; exit 2; }

# --- the run ---------------------------------------------------------------------------------
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumera-soak-session.XXXXXX")
cleanup() { if [ "${KEEP_WORK:-0}" = 1 ]; then log "kept $WORK"; else rm -rf "$WORK"; fi; }
trap cleanup EXIT
mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"

log "seed $SEED, $ACTIONS actions"
start=$(date +%s.%N)
set +e
env HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 LSAN_OPTIONS="$LUMERA_LSAN_OPTIONS" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LUMERA_ACTIONS="$ACTIONS" LUMERA_SEED="$SEED" \
    "$TOOL" --gtest_filter='RandomSession.*' >"$WORK/output.txt" 2>&1
rc=$?
set -e
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

grep '^\[ session  \]' "$WORK/output.txt" >&2 || true
done=$(sed -n 's/^\[ session  \] \([0-9]*\) actions in .*/\1/p' "$WORK/output.txt" |
    awk '{ s += $1 } END { print s + 0 }')
episodes=$(sed -n 's/^\[ session  \] [0-9]* actions in \([0-9]*\) episodes.*/\1/p' \
    "$WORK/output.txt" | awk '{ s += $1 } END { print s + 0 }')
session_s=$(sed -n 's/^\[ session  \] .* episodes, \([0-9.]*\) s,.*/\1/p' "$WORK/output.txt" |
    awk '{ s += $1 } END { printf "%.1f", s }')
rate=$(awk -v n="$done" -v t="$session_s" 'BEGIN { printf "%.0f", (t > 0 ? n / t : 0) }')
reports=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$WORK/output.txt" ||
    true)

if [ "$rc" -ne 0 ] || [ "$reports" -ne 0 ] || [ "$done" -ne "$ACTIONS" ]; then
    log "first lines of the failure:"
    grep -n -m 1 -A 60 -E 'Failure|ERROR: |runtime error:' "$WORK/output.txt" >&2 || tail -n 60 "$WORK/output.txt" >&2
fi

# --- summary ---------------------------------------------------------------------------------
echo "----"
echo "seed: $SEED"
echo "actions: $done of $ACTIONS, in $episodes windows"
echo "time in the sessions: $session_s s (whole run $elapsed s)"
echo "actions per second: $rate"
echo "sanitizer reports: $reports"
if [ "$rc" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$done" -eq "$ACTIONS" ]; then
    echo "result: passed"
else
    echo "result: FAILED (exit $rc); replay with LUMERA_SEED=$SEED"
    exit 1
fi
