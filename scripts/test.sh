#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in the normal build (preset
# "default", build/default) and once in the address + undefined-behaviour sanitizer build (preset
# "sanitize", build/sanitize). Shows a line per target built, a progress line per quarter of the
# tests and every failing test with its whole output; ends with a line per build and, last,
# "N passed, M failed" over both. Exits non-zero when a build or a test fails.
# The whole output of each step is kept in build/<preset>/{configure,build,ctest}.log.
# LUMERA_JOBS sets the parallel jobs of the builds and the test runs (one per processor).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" "${LUMERA_TEST_PACKAGES[@]}" || exit 1
cd "$root"
jobs=$(lumera_jobs)

# The build runs the test programs to list their tests: they run offscreen with a private runtime
# folder, like the tests themselves, and with the leak checker's suppressions.
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=$LUMERA_LSAN_OPTIONS
use_private_runtime

# format_ctest COUNTS FAILED: reads ctest's output; prints a progress line per quarter of the
# tests, a line per skipped test, and per failing test a FAILED line followed by its output; writes
# "passed failed skipped seconds" to the file COUNTS and the names of the failing tests to FAILED.
format_ctest() {
  awk -v counts="$1" -v failures="$2" '
    function name_of(rest) {
      sub(/  # GetParam\(\) = .*/, "", rest)
      return rest
    }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      showing = 0
      split($1, k, "/"); done = k[1]; total = k[2]
      rest = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", rest)
      if (!match(rest, / \.+ *(\*\*\*)?[A-Z]/)) { print; fflush(); next }
      name = name_of(substr(rest, 1, RSTART - 1))
      result = substr(rest, RSTART + RLENGTH - 1)
      sub(/ +[0-9.]+ sec$/, "", result); sub(/^\*\*\*/, "", result)
      if (result == "Passed") passed++
      else if (result ~ /^(Skipped|Not Run \(Disabled\))/) {
        skipped++; printf "  skipped  %s\n", name
      } else {
        failed++; showing = 1
        time = $0; sub(/ sec$/, "", time); sub(/.* /, "", time)
        printf "FAILED  %s (%s, %s s)\n", name, result, time
        print name > failures
      }
      if (int(done * 4 / total) > int((done - 1) * 4 / total) && done < total)
        printf "  %d of %d tests done\n", done, total
      fflush(); next
    }
    /^ +Start +[0-9]+: / { next }
    /^[0-9]+% tests passed, / { summary = 1; showing = 0; next }
    /^Total Test time \(real\) = / { t = $0; sub(/^[^=]*= */, "", t); sub(/ .*/, "", t); next }
    summary { next }
    showing { print; fflush(); next }
    /^Test project / || /^$/ { next }
    { print; fflush() }
    END { printf "%d %d %d %s\n", passed, failed, skipped, (t == "" ? "0" : t) > counts }
  '
}

# run_preset PRESET: configures, builds and tests one preset; sets its summary line in line[PRESET]
# and adds to the totals.
declare -A line
all_passed=0 all_failed=0 status=0
run_preset() {
  local preset=$1 dir=build/$1 rc=0
  mkdir -p "$dir"
  rm -f "$dir/counts" "$dir/failed-tests"
  echo "== $preset build ($dir)"
  echo "Configuring"
  if ! cmake --preset "$preset" > "$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    line[$preset]="$preset build: configuring failed (see $dir/configure.log)"
    status=1
    echo
    return
  fi
  echo "Building (-j$jobs)"
  if ! lumera_build "$dir/build.log" --preset "$preset" -j"$jobs"; then
    line[$preset]="$preset build: the build failed (see $dir/build.log)"
    status=1
    echo
    return
  fi
  echo "Testing (-j$jobs)"
  ctest --preset "$preset" -j"$jobs" 2>&1 | tee "$dir/ctest.log" |
    format_ctest "$dir/counts" "$dir/failed-tests" || rc=$?
  local passed=0 failed=0 skipped=0 seconds=0
  [[ -f $dir/counts ]] && read -r passed failed skipped seconds < "$dir/counts"
  ((failed == 0 && rc == 0)) || status=1
  line[$preset]="$preset build: $passed passed, $failed failed"
  ((skipped == 0)) || line[$preset]+=", $skipped skipped"
  if ((rc != 0 && failed == 0)); then
    # No test failed, yet ctest did (no tests found, a test program that cannot list its tests).
    echo "ctest failed (exit $rc); its output is in $dir/ctest.log"
    line[$preset]+=", but ctest failed (exit $rc, see $dir/ctest.log)"
  else
    line[$preset]+=" (tests ran ${seconds%.*} s)"
  fi
  all_passed=$((all_passed + passed))
  all_failed=$((all_failed + failed))
  echo
}

presets=(default sanitize)
for preset in "${presets[@]}"; do run_preset "$preset"; done
if ((all_failed)); then
  echo "Failing tests (run one again with: ctest --preset PRESET -R NAME --output-on-failure):"
  for preset in "${presets[@]}"; do
    [[ -s build/$preset/failed-tests ]] && sed "s/^/  $preset: /" "build/$preset/failed-tests"
  done
  echo
fi
for preset in "${presets[@]}"; do echo "${line[$preset]}"; done
echo "$all_passed passed, $all_failed failed"
exit $status
