#!/usr/bin/env bash
# The speed benchmarks: configures a release build in build/bench (BUILD_DIR overrides), builds
# the benchmark programs and runs each of them, printing the library's tables, then the summary
# lines of all of them together: one TARGET line per target (the measured figure, the target, OK
# or MISSED, and the medians behind it) and INFO lines for figures without a target. Extra
# arguments go to every program (e.g. --benchmark_repetitions=3).
# Exits non-zero when a target is missed or a program fails.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
PROGRAMS=(canvas demos growth live)

source "$ROOT/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}"
targets=()
for p in "${PROGRAMS[@]}"; do targets+=("lumera_bench_$p"); done
build_bench_targets "$BUILD_DIR" "${targets[@]}" || exit 1
use_private_runtime

status=0
summary=()
for p in "${PROGRAMS[@]}"; do
  echo "=== lumera_bench_$p"
  log="$runtime/$p.log"
  "$BUILD_DIR/bench/lumera_bench_$p" "$@" > "$log" 2>&1 || status=1
  grep -v -E '^(TARGET|INFO) ' "$log"
  while IFS= read -r line; do summary+=("$line"); done < <(grep -E '^(TARGET|INFO) ' "$log")
  echo
done

echo "=== Summary"
printf '%s\n' "${summary[@]}" | grep -E '^TARGET '
printf '%s\n' "${summary[@]}" | grep -E '^INFO '
if printf '%s\n' "${summary[@]}" | grep -q -E '^TARGET .* MISSED '; then status=1; fi
exit $status
