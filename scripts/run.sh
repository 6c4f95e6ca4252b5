#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it; arguments go to the program.
# The build is build/run (preset "run": the program alone, no tests or benchmarks), apart from
# scripts/test.sh's builds, so that switching between the two rebuilds nothing.
# LUMERA_BUILD_ONLY=1 builds and does not start it; LUMERA_JOBS sets the parallel build jobs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}"
cd "$root"
mkdir -p build/run
echo "Configuring build/run"
cmake --preset run > build/run/configure.log 2>&1 || { cat build/run/configure.log; exit 1; }
echo "Building lumera (-j$(lumera_jobs))"
lumera_build build/run/build.log --preset run -j"$(lumera_jobs)"
[[ ${LUMERA_BUILD_ONLY:-} == 1 ]] && exit 0
echo "Starting build/run/app/lumera"
exec build/run/app/lumera "$@"
