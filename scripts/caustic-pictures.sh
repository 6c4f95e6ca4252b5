#!/usr/bin/env bash
# Remakes docs/caustic-before.png and docs/caustic-after.png: the caustic of the live
# experiment's glass ball at 10,000 rays, drawn as its view draws them, with the rays at even
# heights (before) and jittered within their intervals (after), and the same pair at 1000 rays
# (docs/caustic-1000-*.png). Builds tools/caustic in build/default (LUMERA_BUILD overrides).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMERA_BUILD:-$root/build/default}
source "$root/scripts/deps.sh"
[[ -f $build/CMakeCache.txt ]] || (cd "$root" && cmake --preset default)
lumera_build "$build/build.log" "$build" -j"$(lumera_jobs)" --target lumera_caustic_pictures
"$build/tools/caustic/lumera_caustic_pictures" "$root/docs"
"$build/tools/caustic/lumera_caustic_pictures" "$root/docs" 1000
echo "Written: docs/caustic-before.png, docs/caustic-after.png, docs/caustic-1000-*.png"
