# Sourced by the other scripts: ensure_packages PKG... installs the Debian packages that are
# missing (nothing when all are there), with sudo only when not root; build_bench_targets and
# use_private_runtime are the set-up the measurement scripts share.

ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs.
LUMERA_BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev
  qt6-qpa-plugins qt6-wayland libqt6svg6 fonts-dejavu-core)
# What the tests and benchmarks need on top.
LUMERA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils)

lumera_jobs() { nproc 2>/dev/null || echo 2; }

# build_bench_targets DIR TARGET...: configures the release build with the benchmarks in DIR and
# builds the targets, the logs kept in DIR and shown only when a step fails.
build_bench_targets() {
  local dir=$1 root
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$dir"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLUMERA_BUILD_BENCH=ON \
        -DLUMERA_BUILD_TESTS=OFF > "$dir/bench-configure.log" 2>&1 \
    || { cat "$dir/bench-configure.log"; return 1; }
  cmake --build "$dir" -j"$(lumera_jobs)" --target "$@" > "$dir/bench-build.log" 2>&1 \
    || { tail -50 "$dir/bench-build.log"; return 1; }
}

# use_private_runtime: offscreen, with a private runtime folder (in $runtime, removed on exit), so
# that nothing depends on a desktop session.
use_private_runtime() {
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  trap 'rm -rf "$runtime"' EXIT
}
