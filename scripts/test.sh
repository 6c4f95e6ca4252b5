#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal build and once in
# the address + undefined-behaviour sanitizer build. Fails when any test fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}"
cd "$root"
export QT_QPA_PLATFORM=offscreen
jobs=$(lumera_jobs)
for preset in default sanitize; do
  echo "== $preset build"
  # The normal build also compiles the benchmarks and runs the canvas's pixel-equivalence test.
  bench=OFF
  [[ $preset == default ]] && bench=ON
  cmake --preset "$preset" -DLUMERA_BUILD_TESTS=ON -DLUMERA_BUILD_BENCH=$bench >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
