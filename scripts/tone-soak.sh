#!/usr/bin/env bash
# Soak test of the error tone (not part of the test suite).
#
# Starts a private PulseAudio daemon whose only, default output is a pipe sink that writes the
# raw samples it plays to a file (through a FIFO), sounds many error tones (Beep(400, 100)) through the real audio code, then
# measures every tone in the recording: count, length (100 ms +- 10 %) and pitch
# (400 Hz +- 5 %). Finally sounds a few tones with no sound server at all, which must be silent
# and must neither crash nor hang. Exits non-zero on any failure.
#
# Settings (environment): TONES (2000), INTERVAL_MS (150), BURST (10), BURST_INTERVAL_MS (30),
# BUILD_DIR (build/default), LUMERA_TONE_SOAK (the tool; built when not given),
# KEEP_WORK=1 keeps the temporary folder with the recording and the daemon's log.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TONES=${TONES:-2000}
INTERVAL_MS=${INTERVAL_MS:-150}
BURST=${BURST:-10}
BURST_INTERVAL_MS=${BURST_INTERVAL_MS:-30}
BUILD_DIR=${BUILD_DIR:-$ROOT/build/default}
RATE=48000
SINK=lumera_capture

log() { printf '[tone-soak] %s\n' "$*" >&2; }

# --- packages -------------------------------------------------------------------------------
source "$ROOT/scripts/deps.sh"
# The sound server, its command-line clients (pactl) and sox for a second opinion on a tone.
ensure_packages pulseaudio pulseaudio-utils sox

# --- the tool --------------------------------------------------------------------------------
TOOL=${LUMERA_TONE_SOAK:-}
if [ -z "$TOOL" ]; then
    ensure_packages "${LUMERA_BUILD_PACKAGES[@]}"
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        (cd "$ROOT" && cmake --preset default >/dev/null)
    fi
    cmake --build "$BUILD_DIR" --target lumera_tone_soak -j"$(lumera_jobs)" >/dev/null
    TOOL=$(find "$BUILD_DIR" -type f -name lumera_tone_soak -perm -u+x | head -n 1)
fi
[ -x "$TOOL" ] || { log "no lumera_tone_soak tool found"; exit 2; }

# --- a private sound server ------------------------------------------------------------------
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumera-tone-soak.XXXXXX")
PA_PID=
REC_PID=
cleanup() {
    local pid
    for pid in "$REC_PID" "$PA_PID"; do
        [ -z "$pid" ] && continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "${KEEP_WORK:-0}" = 1 ]; then log "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
printf 'autospawn = no\n' >"$WORK/client.conf"
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run XDG_CONFIG_HOME=$WORK/home/.config
export PULSE_CLIENTCONFIG=$WORK/client.conf
unset DISPLAY WAYLAND_DISPLAY PULSE_SINK PULSE_SOURCE
SOCKET=$WORK/run/native
FIFO=$WORK/capture.fifo

pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --use-pid-file=false \
    --realtime=false --high-priority=false --disable-shm=false --log-target=stderr \
    --load="module-native-protocol-unix socket=$SOCKET auth-anonymous=1" \
    --load="module-pipe-sink sink_name=$SINK file=$FIFO format=s16le rate=$RATE channels=1 channel_map=mono use_system_clock_for_timing=yes" \
    >"$WORK/pulseaudio.log" 2>&1 &
PA_PID=$!
export PULSE_SERVER=unix:$SOCKET

for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$PA_PID" 2>/dev/null || { log "pulseaudio died:"; cat "$WORK/pulseaudio.log" >&2; exit 2; }
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { log "pulseaudio did not answer"; exit 2; }
pactl set-default-sink "$SINK"
log "pulseaudio $PA_PID on $SOCKET, default sink $(pactl get-default-sink)"

for _ in $(seq 50); do [ -p "$FIFO" ] && break; sleep 0.1; done
[ -p "$FIFO" ] || { log "the pipe sink made no FIFO"; exit 2; }
# The sink plays silence while idle, so the recording runs on without gaps.
cat "$FIFO" >"$WORK/capture.raw" &
REC_PID=$!
sleep 0.3

# --- the soak --------------------------------------------------------------------------------
expected_s=$(( (TONES * INTERVAL_MS + BURST * BURST_INTERVAL_MS) / 1000 + 60 ))
log "sounding $TONES tones every $INTERVAL_MS ms, then a burst of $BURST (about $((expected_s - 60)) s)"
start=$(date +%s.%N)
set +e
timeout --signal=KILL "$expected_s" "$TOOL" --tones "$TONES" --interval "$INTERVAL_MS" \
    --burst "$BURST" --burst-interval "$BURST_INTERVAL_MS" >"$WORK/play.txt"
play_rc=$?
set -e
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
cat "$WORK/play.txt"
sleep 0.5
kill "$REC_PID" 2>/dev/null; wait "$REC_PID" 2>/dev/null || true
REC_PID=

crashes=0
if [ "$play_rc" -eq 137 ]; then
    log "the tool hung: killed after $expected_s s"
elif [ "$play_rc" -gt 128 ]; then
    log "the tool crashed: signal $((play_rc - 128))"
    crashes=1
elif [ "$play_rc" -ne 0 ]; then
    log "the tool failed: exit $play_rc"
fi
kill -0 "$PA_PID" 2>/dev/null || { log "pulseaudio died during the soak"; crashes=$((crashes + 1)); }
played=$(sed -n 's/^tones played: //p' "$WORK/play.txt")

set +e
"$TOOL" --analyse "$WORK/capture.raw" --rate $RATE --tones "$TONES" --burst "$BURST" \
    --burst-interval "$BURST_INTERVAL_MS" >"$WORK/analysis.txt"
analysis_rc=$?
set -e
cat "$WORK/analysis.txt"

# A second opinion on one tone from sox.
probe=$(sed -n 's/^probe: .* start \([0-9.]*\) s length \([0-9.]*\) ms pitch \([0-9.]*\) Hz.*/\1 \2 \3/p' \
    "$WORK/analysis.txt")
if [ -n "$probe" ]; then
    read -r p_start length_ms pitch_hz <<<"$probe"
    sox_freq=$(sox -t raw -r $RATE -e signed -b 16 -c 1 "$WORK/capture.raw" -n \
        trim "$p_start" "$(awk -v l="$length_ms" 'BEGIN { printf "%.4f", l / 1000 }')" stat 2>&1 |
        sed -n 's/^Rough *frequency: *//p')
    log "sox on the same tone: rough frequency ${sox_freq:-?} Hz"
fi

# --- no sound server at all ------------------------------------------------------------------
kill "$PA_PID" 2>/dev/null; wait "$PA_PID" 2>/dev/null || true
PA_PID=
unset PULSE_SERVER
rm -rf "$WORK/run"/* && mkdir -p "$WORK/run/none"
export XDG_RUNTIME_DIR=$WORK/run/none
set +e
timeout --signal=KILL 60 "$TOOL" --tones 40 --interval 110 >"$WORK/silent.txt" 2>"$WORK/silent.log"
silent_rc=$?
set -e
silent_ok=0
if [ "$silent_rc" -eq 0 ] && grep -q '^audio output: none' "$WORK/silent.txt" &&
    grep -q '^tones played: 40' "$WORK/silent.txt"; then
    silent_ok=1
fi
log "no sound server: exit $silent_rc, $(sed -n 's/^tones played: //p' "$WORK/silent.txt") tones," \
    "$(sed -n 's/^longest later Beep call: //p' "$WORK/silent.txt") longest Beep call"

# --- summary ---------------------------------------------------------------------------------
echo "----"
echo "tones played: ${played:-0} ($TONES spaced, then $BURST in a burst)"
echo "crashes: $crashes"
echo "measured length: ${length_ms:-?} ms (100 ms +- 10 %)"
echo "measured pitch: ${pitch_hz:-?} Hz (400 Hz +- 5 %)"
echo "time taken: $elapsed s"
echo "without a sound server: $([ $silent_ok = 1 ] && echo 'silent, no crash, no hang' || echo FAILED)"

[ "$crashes" -eq 0 ] && [ "$play_rc" -eq 0 ] && [ "$analysis_rc" -eq 0 ] && [ "$silent_ok" = 1 ] &&
    [ "${played:-0}" -eq $((TONES + BURST)) ]
