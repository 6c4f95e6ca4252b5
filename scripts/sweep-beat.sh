#!/usr/bin/env bash
# The sweep's beat (a measurement, not a test): builds lumera_sweep_beat in the release build
# build/bench (BUILD_DIR overrides) and runs full sweeps of "Projet shora" on the real window with
# its real Timer1, offscreen, printing each sweep's 82 ticks against the ideal 4.1 s and the
# verdict (within 5 %). Usage: scripts/sweep-beat.sh [sweeps]   (default 3)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}

source "$ROOT/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}"
build_bench_targets "$BUILD_DIR" lumera_sweep_beat
use_private_runtime
"$BUILD_DIR/bench/lumera_sweep_beat" "${1:-3}"
