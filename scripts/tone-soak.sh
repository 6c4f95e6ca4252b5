#!/usr/bin/env bash
# Soak test of the error tone (not part of the test suite).
#
# Starts a private PulseAudio daemon whose only, default output is a pipe sink that writes the
# raw samples it plays to a file (through a FIFO), and runs the soak tool (a window answering a
# ping every 10 ms, with the real audio code) through these phases:
#   counting      TONES error tones (Beep(400, 100)) one every INTERVAL_MS, a burst of BURST
#                 BURST_INTERVAL_MS apart, then PAIRS pairs of two in a row; the recording must
#                 hold one tone per call, each 100 ms +- 10 % at 400 Hz +- 5 %, the queued ones
#                 10..20 ms apart;
#   frozen-first  the server stopped (SIGSTOP) before the first tone, for HOLD_MS, then continued:
#                 tones must sound again within RECOVER_MS;
#   frozen-mid    the server stopped while a tone plays, for HOLD_MS, then continued: the same;
#   killed-mid    the server killed (SIGKILL) while a tone plays, started again KILL_HOLD_MS
#                 later: the same, and the new server's recording must hold those tones;
#   close-frozen  the server stopped while a tone plays, the program closed SHORT_HOLD_MS later;
#   close-killed  the server killed while a tone plays, the program closed SHORT_HOLD_MS later;
#   close-setup   CLOSE_RUNS runs of the sanitizer build's tool: the first tone asked for, the
#                 server stopped 1..45 ms later (while the output opens), the program closed
#                 CLOSE_HOLD_MS later;
#   close-mid     CLOSE_RUNS runs of the same: the server stopped while a tone plays, the program
#                 closed CLOSE_HOLD_MS later;
#   no-server     40 tones with no sound server at all: silent, no crash, no hang.
#   stopped-helper the tone's helper stopped (SIGSTOP) while REPORTS error reports are made, then
#                 continued: the tool's resident memory must grow by less than 1 MB (the calls
#                 beyond the few that wait are dropped, not stored), every call is accounted for
#                 after SIGCONT, and a tone asked for then is taken.
# In every phase the window must answer every ping within 100 ms and close in under 1 s (the
# close is timed from the tool's last line to the end of its process, exit handlers included).
# The two series print their worst close and count the runs that aborted, crashed, hung or
# printed a sanitizer report (each must be 0). Exits non-zero on any failure.
#
# Settings (environment): TONES (2000), INTERVAL_MS (150), BURST (10), BURST_INTERVAL_MS (30),
# PAIRS (1), HOLD_MS (40000: past libpulse's 30 s timeout), RECOVER_MS (10000),
# KILL_HOLD_MS (5000), SHORT_HOLD_MS (5000), CLOSE_RUNS (20), CLOSE_HOLD_MS (2000), REPORTS (100000),
# BUILD_DIR (build/default), SANITIZE_DIR (build/sanitize), JOBS (build jobs), LUMERA_TONE_SOAK
# and LUMERA_TONE_SOAK_SANITIZED (the tools; built when not given), ONLY_CLOSE=1 runs the two
# series alone, ONLY_STOPPED_HELPER=1 the stopped-helper phase alone, KEEP_WORK=1 keeps the temporary folder with the recordings, the tool's output
# and the daemons' logs.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TONES=${TONES:-2000}
INTERVAL_MS=${INTERVAL_MS:-150}
BURST=${BURST:-10}
BURST_INTERVAL_MS=${BURST_INTERVAL_MS:-30}
PAIRS=${PAIRS:-1}
HOLD_MS=${HOLD_MS:-40000}
RECOVER_MS=${RECOVER_MS:-10000}
KILL_HOLD_MS=${KILL_HOLD_MS:-5000}
SHORT_HOLD_MS=${SHORT_HOLD_MS:-5000}
CLOSE_RUNS=${CLOSE_RUNS:-20}
CLOSE_HOLD_MS=${CLOSE_HOLD_MS:-2000}
ONLY_CLOSE=${ONLY_CLOSE:-0}
ONLY_STOPPED_HELPER=${ONLY_STOPPED_HELPER:-0}
REPORTS=${REPORTS:-100000}
BUILD_DIR=${BUILD_DIR:-$ROOT/build/default}
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT/build/sanitize}
RATE=48000
SINK=lumera_capture
CLOSE_LIMIT_MS=1000

log() { printf '[tone-soak] %s\n' "$*" >&2; }

# --- packages -------------------------------------------------------------------------------
source "$ROOT/scripts/deps.sh"
# The sound server, its command-line clients (pactl) and sox for a second opinion on a tone.
ensure_packages pulseaudio pulseaudio-utils sox

# --- the tools -------------------------------------------------------------------------------
# build_tool DIR PRESET: builds the soak tool (and the tone's helper program) in DIR and prints
# the tool's path.
build_tool() {
    ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" >&2
    if [ ! -f "$1/CMakeCache.txt" ]; then
        (cd "$ROOT" && cmake --preset "$2" >/dev/null)
    fi
    cmake --build "$1" --target lumera_tone_soak -j"${JOBS:-$(lumera_jobs)}" >/dev/null
    echo "$1/app/lumera_tone_soak"
}
TOOL=${LUMERA_TONE_SOAK:-}
[ -n "$TOOL" ] || [ "$ONLY_CLOSE" = 1 ] || TOOL=$(build_tool "$BUILD_DIR" default)
SANITIZED_TOOL=${LUMERA_TONE_SOAK_SANITIZED:-}
[ -n "$SANITIZED_TOOL" ] || SANITIZED_TOOL=$(build_tool "$SANITIZE_DIR" sanitize)
[ "$ONLY_CLOSE" = 1 ] || [ -x "$TOOL" ] || { log "no lumera_tone_soak tool found"; exit 2; }
[ -x "$SANITIZED_TOOL" ] || { log "no sanitizer build of lumera_tone_soak found"; exit 2; }
# The sanitizer build's leak checker knows the library leaks of tests/lsan.supp.
export LSAN_OPTIONS=$LUMERA_LSAN_OPTIONS

# --- a private sound server ------------------------------------------------------------------
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumera-tone-soak.XXXXXX")
cleanup() {
    local pid
    # Servers and recorders, stopped ones continued first so that they can end.
    if [ -f "$WORK/pids" ]; then
        while read -r pid; do
            kill -CONT "$pid" 2>/dev/null || true
            kill "$pid" 2>/dev/null || true
        done <"$WORK/pids"
    fi
    if [ "${KEEP_WORK:-0}" = 1 ]; then log "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

mkdir -p "$WORK/home" "$WORK/run"
chmod 700 "$WORK/run"
printf 'autospawn = no\n' >"$WORK/client.conf"
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run XDG_CONFIG_HOME=$WORK/home/.config
export PULSE_CLIENTCONFIG=$WORK/client.conf QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY PULSE_SINK PULSE_SOURCE
SOCKET=$WORK/run/native
FIFO=$WORK/capture.fifo
export PULSE_SERVER=unix:$SOCKET

# start-server.sh NAME: starts the daemon (in a session of its own, so that the tool can run it
# too), waits until it answers, and records what it plays to $WORK/NAME.raw. Writes the daemon's
# pid to $WORK/server.pid and the recorder's to $WORK/recorder.pid.
cat >"$WORK/start-server.sh" <<EOF
#!/usr/bin/env bash
set -eu
name=\${1:-restarted}
rm -f "$FIFO"
setsid pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --use-pid-file=false \\
    --realtime=false --high-priority=false --disable-shm=false --log-target=stderr \\
    --load="module-native-protocol-unix socket=$SOCKET auth-anonymous=1" \\
    --load="module-pipe-sink sink_name=$SINK file=$FIFO format=s16le rate=$RATE channels=1 channel_map=mono use_system_clock_for_timing=yes" \\
    >>"$WORK/pulseaudio.log" 2>&1 </dev/null &
pid=\$!
echo "\$pid" >"$WORK/server.pid"
echo "\$pid" >>"$WORK/pids"
for _ in \$(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "\$pid" 2>/dev/null || { echo "pulseaudio died" >&2; exit 2; }
    sleep 0.05
done
pactl info >/dev/null 2>&1 || { echo "pulseaudio did not answer" >&2; exit 2; }
pactl set-default-sink "$SINK"
for _ in \$(seq 50); do [ -p "$FIFO" ] && break; sleep 0.05; done
[ -p "$FIFO" ] || { echo "the pipe sink made no FIFO" >&2; exit 2; }
# The sink plays silence while idle, so the recording runs on without gaps; it must always
# have a reader, or the sink stops taking samples.
setsid cat "$FIFO" >"$WORK/\$name.raw" </dev/null &
echo "\$!" >"$WORK/recorder.pid"
echo "\$!" >>"$WORK/pids"
EOF
chmod +x "$WORK/start-server.sh"

# record NAME: the running server's output goes to $WORK/NAME.raw from now on.
record() {
    kill "$(cat "$WORK/recorder.pid")" 2>/dev/null || true
    setsid cat "$FIFO" >"$WORK/$1.raw" </dev/null &
    echo "$!" >"$WORK/recorder.pid"
    echo "$!" >>"$WORK/pids"
}

"$WORK/start-server.sh" counting || { cat "$WORK/pulseaudio.log" >&2; exit 2; }
log "pulseaudio $(cat "$WORK/server.pid") on $SOCKET, default sink $(pactl get-default-sink)"
sleep 0.3

# run_phase NAME TIMEOUT_S ARGS...: runs the tool, keeps its output in $WORK/NAME.txt and
# prints it, and appends a summary line to $WORK/summary. Sets phase_rc.
failures=0
run_phase() {
    local name=$1 limit=$2 rc ended closing close_ms ping played sounded verdict=PASS
    shift 2
    set +e
    timeout --signal=KILL "$limit" "$TOOL" "$@" >"$WORK/$name.txt" 2>"$WORK/$name.log"
    rc=$?
    ended=$(date +%s%N)
    set -e
    sed 's/^/  /' "$WORK/$name.txt"
    closing=$(sed -n 's/^closing at realtime ns: //p' "$WORK/$name.txt")
    close_ms=?
    [ -n "$closing" ] && close_ms=$(((ended - closing) / 1000000))
    ping=$(sed -n 's/^worst ping: \([0-9.]*\) ms.*/\1/p' "$WORK/$name.txt")
    played=$(sed -n 's/^tones played: //p' "$WORK/$name.txt")
    sounded=$(sed -n 's/^tone counts: .* started \([0-9]*\),.*/\1/p' "$WORK/$name.txt")
    if [ "$rc" -eq 137 ]; then
        log "$name: the tool hung: killed after $limit s"
        verdict=FAIL
    elif [ "$rc" -gt 128 ]; then
        log "$name: the tool crashed: signal $((rc - 128))"
        verdict=FAIL
    elif [ "$rc" -ne 0 ]; then
        log "$name: the tool failed: exit $rc"
        verdict=FAIL
    fi
    if [ "$close_ms" = ? ] || [ "$close_ms" -ge "$CLOSE_LIMIT_MS" ]; then
        log "$name: closing took ${close_ms} ms"
        verdict=FAIL
    fi
    [ "$verdict" = PASS ] || failures=$((failures + 1))
    printf '%-14s worst ping %7s ms   close %5s ms   tones played %4s, started %4s   %s\n' \
        "$name" "${ping:-?}" "$close_ms" "${played:-?}" "${sounded:-?}" "$verdict" >>"$WORK/summary"
    phase_rc=$rc
}

# run_series NAME RUNS ARGS...: runs the sanitizer build's tool RUNS times with ARGS (and, for
# frozen-setup, --stop-after spread over 1..45 ms, closest near the start), continuing the server after each run, and
# appends to $WORK/summary the worst close and the runs that hung, aborted, crashed, printed a
# sanitizer report or failed otherwise. Each run's output is kept in $WORK/NAME-K.txt and .log.
run_series() {
    local name=$1 runs=$2 k rc ended closing close_ms worst=0 hung=0 aborts=0 crashes=0
    local reports=0 failed=0 over=0 stop_after extra log_file verdict=PASS
    shift 2
    for ((k = 1; k <= runs; k++)); do
        extra=()
        if [ "$1" = --phase ] && [ "$2" = frozen-setup ]; then
            # Half the runs within the first 10 ms, where the output opens.
            stop_after=$((1 + 44 * (k - 1) * (k - 1) / (runs > 1 ? (runs - 1) * (runs - 1) : 1)))
            extra=(--stop-after "$stop_after")
        fi
        log_file=$WORK/$name-$k.log
        set +e
        timeout --signal=KILL "$(limit_s "$CLOSE_HOLD_MS")" "$SANITIZED_TOOL" "$@" "${extra[@]}" \
            --server-pid "$(cat "$WORK/server.pid")" >"$WORK/$name-$k.txt" 2>"$log_file"
        rc=$?
        ended=$(date +%s%N)
        set -e
        kill -CONT "$(cat "$WORK/server.pid")" 2>/dev/null || true
        closing=$(sed -n 's/^closing at realtime ns: //p' "$WORK/$name-$k.txt")
        close_ms=?
        [ -n "$closing" ] && close_ms=$(((ended - closing) / 1000000))
        local what=""
        if [ "$rc" -eq 137 ]; then
            hung=$((hung + 1)) what="hung"
        elif [ "$rc" -eq 134 ] || grep -q "Assertion '.*' failed" "$log_file"; then
            aborts=$((aborts + 1)) what="aborted"
        elif [ "$rc" -gt 128 ] || grep -q 'Sanitizer: SEGV\|Sanitizer:DEADLYSIGNAL' "$log_file"; then
            crashes=$((crashes + 1)) what="crashed"
        fi
        local found
        found=$(grep -c 'ERROR: [A-Za-z]*Sanitizer\|runtime error:' "$log_file" || true)
        reports=$((reports + found))
        [ "$found" -eq 0 ] || what="$what sanitizer report"
        if [ -z "$what" ] && [ "$rc" -ne 0 ]; then failed=$((failed + 1)) what="failed (exit $rc)"; fi
        if [ "$close_ms" = ? ]; then
            over=$((over + 1))
        else
            [ "$close_ms" -gt "$worst" ] && worst=$close_ms
            [ "$close_ms" -lt "$CLOSE_LIMIT_MS" ] || over=$((over + 1))
        fi
        log "$name $k/$runs${extra[*]:+ (${extra[*]})}: close ${close_ms} ms, exit $rc${what:+: $what}"
    done
    if ((hung + aborts + crashes + reports + failed + over > 0)); then
        verdict=FAIL
        failures=$((failures + 1))
    fi
    printf '%-14s %d runs   worst close %5s ms   over %d ms: %d   hung %d, aborted %d, crashed %d, sanitizer reports %d, failed %d   %s\n' \
        "$name" "$runs" "$worst" "$CLOSE_LIMIT_MS" "$over" "$hung" "$aborts" "$crashes" "$reports" \
        "$failed" "$verdict" >>"$WORK/summary"
}
limit_s() { echo $(($1 / 1000 + 30)); }
server_alive() {
    local pid
    pid=$(cat "$WORK/server.pid")
    kill -0 "$pid" 2>/dev/null && pactl info >/dev/null 2>&1 || {
        log "$1: the sound server is not answering afterwards"
        failures=$((failures + 1))
    }
}

# --- the helper stopped while the window reports errors -----------------------------------
stopped_helper() {
    log "stopped-helper: the tone helper stopped for $REPORTS error reports, then continued"
    run_phase stopped-helper 120 --phase stopped-helper --reports "$REPORTS" --recover 5000
    sed -n 's/^resident memory: /stopped-helper resident memory: /p' "$WORK/stopped-helper.txt" \
        >>"$WORK/summary"
}
if [ "$ONLY_STOPPED_HELPER" = 1 ]; then
    stopped_helper
    echo "----"
    cat "$WORK/summary"
    echo "failures: $failures"
    exit $((failures > 0))
fi

if [ "$ONLY_CLOSE" != 1 ]; then
# --- counting --------------------------------------------------------------------------------
expected_s=$(((TONES * INTERVAL_MS + BURST * (BURST_INTERVAL_MS + 115)) / 1000 + PAIRS + 60))
log "counting: $TONES tones every $INTERVAL_MS ms, a burst of $BURST, $PAIRS pair(s) (about $((expected_s - 60)) s)"
start=$(date +%s.%N)
run_phase counting "$expected_s" --tones "$TONES" --interval "$INTERVAL_MS" --burst "$BURST" \
    --burst-interval "$BURST_INTERVAL_MS" --pairs "$PAIRS"
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
sleep 0.5
record after-counting
played=$(sed -n 's/^tones played: //p' "$WORK/counting.txt")

set +e
"$TOOL" --analyse "$WORK/counting.raw" --rate $RATE --tones "$TONES" --burst "$BURST" \
    --pairs "$PAIRS" >"$WORK/analysis.txt"
analysis_rc=$?
set -e
sed 's/^/  /' "$WORK/analysis.txt"
found=$(sed -n 's/^tones found: //p' "$WORK/analysis.txt")
[ "$analysis_rc" -eq 0 ] || failures=$((failures + 1))

# A second opinion on one tone from sox.
probe=$(sed -n 's/^probe: .* start \([0-9.]*\) s length \([0-9.]*\) ms pitch \([0-9.]*\) Hz.*/\1 \2 \3/p' \
    "$WORK/analysis.txt")
if [ -n "$probe" ]; then
    read -r p_start length_ms pitch_hz <<<"$probe"
    sox_freq=$(sox -t raw -r $RATE -e signed -b 16 -c 1 "$WORK/counting.raw" -n \
        trim "$p_start" "$(awk -v l="$length_ms" 'BEGIN { printf "%.4f", l / 1000 }')" stat 2>&1 |
        sed -n 's/^Rough *frequency: *//p')
    log "sox on the same tone: rough frequency ${sox_freq:-?} Hz"
fi

# --- a server that hangs or goes ------------------------------------------------------------
log "frozen-first: server stopped before the first tone for $HOLD_MS ms"
run_phase frozen-first "$(limit_s $((HOLD_MS + RECOVER_MS)))" --phase frozen-first \
    --server-pid "$(cat "$WORK/server.pid")" --hold "$HOLD_MS" --recover "$RECOVER_MS"
kill -CONT "$(cat "$WORK/server.pid")" 2>/dev/null || true
server_alive frozen-first

log "frozen-mid: server stopped while a tone plays for $HOLD_MS ms"
run_phase frozen-mid "$(limit_s $((HOLD_MS + RECOVER_MS)))" --phase frozen-mid \
    --server-pid "$(cat "$WORK/server.pid")" --hold "$HOLD_MS" --recover "$RECOVER_MS"
kill -CONT "$(cat "$WORK/server.pid")" 2>/dev/null || true
server_alive frozen-mid

log "killed-mid: server killed while a tone plays, started again $KILL_HOLD_MS ms later"
run_phase killed-mid "$(limit_s $((KILL_HOLD_MS + RECOVER_MS)))" --phase killed-mid \
    --server-pid "$(cat "$WORK/server.pid")" --hold "$KILL_HOLD_MS" --recover "$RECOVER_MS" \
    --restart "$WORK/start-server.sh restarted"
server_alive killed-mid
sleep 0.5
record after-restart
since_back=$(sed -n 's/^tones started since the server came back: //p' "$WORK/killed-mid.txt")
set +e
"$TOOL" --analyse "$WORK/restarted.raw" --rate $RATE --tones "${since_back:-0}" \
    >"$WORK/restarted-analysis.txt"
restarted_rc=$?
set -e
found_restarted=$(sed -n 's/^tones found: //p' "$WORK/restarted-analysis.txt")
log "recorded by the restarted server: ${found_restarted:-?} tones for ${since_back:-?} started" \
    "($(sed -n 's/^length ms: //p' "$WORK/restarted-analysis.txt"))"
[ "$restarted_rc" -eq 0 ] || failures=$((failures + 1))

log "close-frozen: server stopped while a tone plays, program closed $SHORT_HOLD_MS ms later"
run_phase close-frozen "$(limit_s "$SHORT_HOLD_MS")" --phase frozen-mid \
    --server-pid "$(cat "$WORK/server.pid")" --hold "$SHORT_HOLD_MS" --recover 0
kill -CONT "$(cat "$WORK/server.pid")" 2>/dev/null || true
server_alive close-frozen
fi

# --- closing on a server that hangs, repeated in the sanitizer build --------------------------
log "close-setup: $CLOSE_RUNS runs, server stopped 1..45 ms after the first tone was asked for"
run_series close-setup "$CLOSE_RUNS" --phase frozen-setup --hold "$CLOSE_HOLD_MS" --recover 0
server_alive close-setup
log "close-mid: $CLOSE_RUNS runs, server stopped while a tone plays"
run_series close-mid "$CLOSE_RUNS" --phase frozen-mid --hold "$CLOSE_HOLD_MS" --recover 0
server_alive close-mid

if [ "$ONLY_CLOSE" != 1 ]; then

stopped_helper

log "close-killed: server killed while a tone plays, program closed $SHORT_HOLD_MS ms later"
run_phase close-killed "$(limit_s "$SHORT_HOLD_MS")" --phase killed-mid \
    --server-pid "$(cat "$WORK/server.pid")" --hold "$SHORT_HOLD_MS" --recover 0

# --- no sound server at all ------------------------------------------------------------------
kill "$(cat "$WORK/server.pid")" "$(cat "$WORK/recorder.pid")" 2>/dev/null || true
unset PULSE_SERVER
rm -rf "${WORK:?}/run"/* && mkdir -p "$WORK/run/none"
export XDG_RUNTIME_DIR=$WORK/run/none
log "no-server: 40 tones with no sound server"
run_phase no-server 60 --tones 40 --interval 110
silent_ok=0
if [ "$phase_rc" -eq 0 ] && grep -q '^audio output: none' "$WORK/no-server.txt" &&
    grep -q '^tones played: 40' "$WORK/no-server.txt"; then
    silent_ok=1
else
    failures=$((failures + 1))
fi

fi

# --- summary ---------------------------------------------------------------------------------
echo "----"
cat "$WORK/summary"
if [ "$ONLY_CLOSE" = 1 ]; then
    echo "failures: $failures"
    exit $((failures > 0))
fi
echo "tones played: ${played:-0} ($TONES spaced, $BURST in a burst, $PAIRS pair(s) two in a row)"
echo "tones found: ${found:-0}"
echo "measured length: $(sed -n 's/^length ms: //p' "$WORK/analysis.txt")"
echo "measured pitch: $(sed -n 's/^pitch Hz: //p' "$WORK/analysis.txt")"
sed -n 's/^\(burst\|two in a row\): /\1: /p' "$WORK/analysis.txt"
echo "after the restart: ${found_restarted:-?} tones recorded for ${since_back:-?} started"
echo "counting time: $elapsed s"
echo "without a sound server: $([ $silent_ok = 1 ] && echo 'silent, no crash, no hang' || echo FAILED)"
echo "failures: $failures"

[ "$failures" -eq 0 ] && [ "${played:-0}" -eq $((TONES + BURST + 2 * PAIRS)) ] &&
    [ "${found:-0}" -eq "${played:-0}" ]
