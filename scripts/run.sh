#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}"
cd "$root"
cmake --preset default -DLUMERA_BUILD_TESTS=OFF -DLUMERA_BUILD_BENCH=OFF >/dev/null
cmake --build build/default -j"$(lumera_jobs)" --target lumera
exec build/default/app/lumera "$@"
