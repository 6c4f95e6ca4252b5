#!/usr/bin/env bash
# Installs the program into a prefix, as a user does without the Debian package:
#
#   scripts/install.sh DIR      # DIR/bin/lumera, DIR/share/{applications,icons,metainfo,man,doc}
#
# from the build that is there: build/run (scripts/run.sh), else build/default
# (scripts/test.sh), each brought up to date first; in a fresh clone it builds build/run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:?usage: scripts/install.sh PREFIX}
source "$root/scripts/deps.sh"

for build in "$root/build/run" "$root/build/default"; do
  if [[ -f $build/CMakeCache.txt && -x $build/app/lumera ]]; then
    echo "Installing from $build into $prefix"
    lumera_build "$build/build.log" "$build" --target lumera -j"$(lumera_jobs)"
    cmake --install "$build" --prefix "$prefix" > "$build/install.log" ||
      { cat "$build/install.log"; exit 1; }
    echo "Installed: $prefix/bin/lumera"
    exit 0
  fi
done

ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" || exit 1
cd "$root"
build="$root/build/run"
mkdir -p "$build"
echo "Configuring build/run"
cmake --preset run > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
lumera_build "$build/build.log" "$build" --target lumera -j"$(lumera_jobs)"
cmake --install "$build" --prefix "$prefix" > "$build/install.log" || { cat "$build/install.log"; exit 1; }
echo "Installed: $prefix/bin/lumera"
