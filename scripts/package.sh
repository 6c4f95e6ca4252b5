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
jobs=$(nproc 2>/dev/null || echo 2)

# Compiler, Qt development files, and dpkg-shlibdeps + file for the package's
# library dependencies.
build_packages=(cmake g++ make qt6-base-dev qt6-multimedia-dev dpkg-dev file)

missing=()
for package in "${build_packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing build packages: ${missing[*]}"
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DLUMERA_BUILD_TESTS=OFF \
  -DLUMERA_BUILD_BENCH=OFF
cmake --build "$build" -j"$jobs"

rm -f "$build"/lumera_*.deb "$build"/lumera_*.deb.sha256
(cd "$build" && cpack -G DEB -C Release)

debs=("$build"/lumera_*.deb)
if [[ ! -f ${debs[0]} ]]; then
  echo "cpack produced no lumera_*.deb in $build" >&2
  exit 1
fi
dpkg-deb --field "${debs[0]}" Package Version Architecture Installed-Size Depends
echo "${debs[0]}"
