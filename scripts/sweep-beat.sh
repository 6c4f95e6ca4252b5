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
mkdir -p "$BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DLUMERA_BUILD_BENCH=ON \
      -DLUMERA_BUILD_TESTS=OFF > "$BUILD_DIR/bench-configure.log" 2>&1 \
  || { cat "$BUILD_DIR/bench-configure.log"; exit 1; }
cmake --build "$BUILD_DIR" -j"$(nproc)" --target lumera_sweep_beat > "$BUILD_DIR/bench-build.log" 2>&1 \
  || { tail -50 "$BUILD_DIR/bench-build.log"; exit 1; }

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT
"$BUILD_DIR/bench/lumera_sweep_beat" "${1:-3}"
