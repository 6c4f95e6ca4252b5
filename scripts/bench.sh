#!/usr/bin/env bash
# The speed benchmarks: configures a release build in build/bench (BUILD_DIR overrides), builds
# the benchmark programs and runs each of them, printing the library's tables, then the summary
# lines of all of them together: one TARGET line per target (the measured figure, the target, OK
# or MISSED, and the medians behind it) and INFO lines for figures without a target, and last
# "N targets, M missed". Every line printed fits 100 columns (longer ones are wrapped, their
# continuation indented). Extra arguments go to every program (e.g. --benchmark_repetitions=3).
# Exits non-zero when a target is missed or a program fails.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
PROGRAMS=(canvas demos growth live trace bench)

source "$ROOT/scripts/deps.sh"

bench() {
  ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}" || return 1
  local targets=() p log line status=0 summary=() failed=0
  for p in "${PROGRAMS[@]}"; do targets+=("lumera_bench_$p"); done
  build_bench_targets "$BUILD_DIR" "${targets[@]}" || return 1
  use_private_runtime

  for p in "${PROGRAMS[@]}"; do
    echo "=== lumera_bench_$p"
    log="$runtime/$p.log"
    # The library's table without colours: escape sequences would count as columns.
    "$BUILD_DIR/bench/lumera_bench_$p" --benchmark_color=false "$@" > "$log" 2>&1 || {
      status=1
      failed=$((failed + 1))
    }
    grep -v -E '^(TARGET|INFO) ' "$log"
    while IFS= read -r line; do summary+=("$line"); done < <(grep -E '^(TARGET|INFO) ' "$log")
    echo
  done

  echo "=== Summary"
  local lines targets_total missed
  lines=$(printf '%s\n' "${summary[@]}")
  grep -E '^TARGET ' <<<"$lines"
  grep -E '^INFO ' <<<"$lines"
  # A TARGET line without OK (a missed target, or a benchmark that did not run) is a miss.
  targets_total=$(grep -c -E '^TARGET ' <<<"$lines")
  missed=$(grep -E '^TARGET ' <<<"$lines" | grep -c -v -E '\) OK  ')
  ((missed == 0)) || status=1
  ((failed == 0)) || echo "$failed program(s) failed"
  echo "$targets_total targets, $missed missed"
  return $status
}

bench "$@" 2>&1 | lumera_fit
exit "${PIPESTATUS[0]}"
