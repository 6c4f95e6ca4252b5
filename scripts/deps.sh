# Sourced by the other scripts: ensure_packages PKG... installs the Debian packages that are
# missing (nothing when all are there), with sudo only when not root.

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
