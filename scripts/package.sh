#!/usr/bin/env bash
# Builds the Debian package of Lumera: a release build in build/package, then
# `cpack -G DEB`. Installs the build tools it lacks first (again runs are no-ops).
# It prints a line per step and per target built (the whole logs are in build/package),
# every line within 100 columns; the last line printed is the path of the .deb.
#
#   scripts/package.sh
#   sudo apt-get install ./build/package/lumera_<version>_amd64.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/package"

source "$root/scripts/deps.sh"

# run LOG COMMAND...: the command's output into LOG, shown only when it fails.
run() {
  local log=$1
  shift
  "$@" > "$log" 2>&1 || {
    cat "$log"
    echo "Failed: $*; the whole output is in $log" >&2
    return 1
  }
}

package() {
  # dpkg-shlibdeps and file find the package's library dependencies.
  ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" dpkg-dev file
  mkdir -p "$build"
  echo "Configuring the release build in $build"
  run "$build/configure.log" cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DLUMERA_BUILD_TESTS=OFF \
    -DLUMERA_BUILD_BENCH=OFF
  echo "Building (-j$(lumera_jobs))"
  lumera_build "$build/build.log" "$build" -j"$(lumera_jobs)"

  rm -f "$build"/lumera_*.deb "$build"/lumera_*.deb.sha256
  echo "Packing with cpack -G DEB (log: $build/cpack.log)"
  (cd "$build" && run "$build/cpack.log" cpack -G DEB -C Release)

  local debs=("$build"/lumera_*.deb)
  if [[ ! -f ${debs[0]} ]]; then
    echo "cpack produced no lumera_*.deb in $build" >&2
    return 1
  fi
  dpkg-deb --field "${debs[0]}" Package Version Architecture Installed-Size Depends
  # Debian's checks of the package: every tag shown, an error fails the script.
  if command -v lintian >/dev/null; then
    echo "Checking with lintian"
    local tags
    tags=$(lintian --tag-display-limit 0 "${debs[0]}" 2>&1 |
      grep -v '^running with root privileges' || true)
    if [[ -n $tags ]]; then echo "$tags"; else echo "  no tags"; fi
    if grep -q '^E: ' <<<"$tags"; then
      echo "lintian reports errors in ${debs[0]}" >&2
      return 1
    fi
  else
    echo "lintian is not installed (scripts/test.sh installs it): the package is not checked"
  fi
  echo "${debs[0]}"
}

package 2>&1 | lumera_fit
exit "${PIPESTATUS[0]}"
