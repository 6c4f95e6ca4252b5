#!/usr/bin/env bash
# Builds the Debian package of Lumera: a release build in build/package, then
# `cpack -G DEB`. Installs the build tools it lacks first (again runs are no-ops).
# The last line printed is the path of the .deb.
#
#   scripts/package.sh
#   sudo apt-get install ./build/package/lumera_<version>_amd64.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/package"

source "$root/scripts/deps.sh"
# dpkg-shlibdeps and file find the package's library dependencies.
ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" dpkg-dev file

cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DLUMERA_BUILD_TESTS=OFF \
  -DLUMERA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(lumera_jobs)"

rm -f "$build"/lumera_*.deb "$build"/lumera_*.deb.sha256
(cd "$build" && cpack -G DEB -C Release)

debs=("$build"/lumera_*.deb)
if [[ ! -f ${debs[0]} ]]; then
  echo "cpack produced no lumera_*.deb in $build" >&2
  exit 1
fi
dpkg-deb --field "${debs[0]}" Package Version Architecture Installed-Size Depends
echo "${debs[0]}"
