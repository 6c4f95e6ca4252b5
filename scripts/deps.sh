# Sourced by the other scripts: ensure_packages PKG... installs the Debian packages that are
# missing (nothing when all are there), with sudo only when not root; lumera_build shows a build
# as one line per target; lumera_fit wraps what a script prints to 100 columns;
# build_bench_targets and use_private_runtime are the set-up the measurement scripts share.

LUMERA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the program needs.
# (lupdate and lrelease come with qt6-l10n-tools, their CMake functions with qt6-tools-dev.)
LUMERA_BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n qt6-qpa-plugins qt6-wayland libqt6svg6
  fonts-dejavu-core)
# What the tests and benchmarks need on top.
# lintian checks the Debian package (scripts/package.sh), man the manual page (the install tests).
LUMERA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream lintian
  man-db)

# The leak checker's options for programs of the sanitizer build: tests/lsan.supp says which
# leaks outside the program are known and why.
LUMERA_LSAN_OPTIONS="suppressions=$LUMERA_ROOT/tests/lsan.supp:print_suppressions=0"

# ensure_packages PKG...: one line naming what is installed; apt's whole output goes to
# build/apt.log, which is shown when apt fails.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local as_root=() log=$LUMERA_ROOT/build/apt.log line
  ((EUID == 0)) || as_root=(sudo)
  mkdir -p "$LUMERA_ROOT/build"
  # One line of at most 100 columns: the names that fit, then how many more.
  line="Installing ${#missing[@]} package"
  ((${#missing[@]} == 1)) || line+=s
  line+=:
  local shown=0
  for package in "${missing[@]}"; do
    ((${#line} + ${#package} + 1 + (shown + 1 < ${#missing[@]} ? 15 : 0) <= 100)) || break
    line+=" $package"
    shown=$((shown + 1))
  done
  ((shown == ${#missing[@]})) || line+=" and $((${#missing[@]} - shown)) more"
  echo "$line"
  {
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update &&
      "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
  } > "$log" 2>&1 </dev/null || {
    cat "$log" >&2
    echo "Installing the packages failed; apt's output is above and in $log" >&2
    return 1
  }
}

# The job count of builds and test runs: LUMERA_JOBS, or one per processor.
lumera_jobs() { echo "${LUMERA_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# lumera_fit [WIDTH]: copies its input, every line of more than WIDTH (100) columns wrapped at a
# space (else after a "/", else anywhere) onto lines indented four columns more than it; a rule
# of dashes is cut to WIDTH. Columns are UTF-8 characters ("µs" is two).
lumera_fit() {
  awk -v width="${1:-100}" '
    function columns(s,    t) { t = s; return length(s) - gsub(/[\200-\277]/, "", t) }
    # Where s, indented by `lead` spaces, is cut so that at most width columns stay before it:
    # at the last space within width + 1 columns, else after the last "/", else after width
    # whole characters. Never inside the indent, so every cut makes progress.
    function cut(s, lead,    i, n, col, c, space, slash) {
      n = length(s); col = 0; space = 0; slash = 0
      for (i = 1; i <= n; i++) {
        c = substr(s, i, 1)
        if (c >= "\200" && c < "\300") continue
        if (++col > width) break
        if (i <= lead + 1) continue
        if (c == " ") space = i
        else if (c == "/") slash = i + 1
      }
      if (i <= n && substr(s, i, 1) == " ") space = i
      return space ? space : slash ? slash : i
    }
    # A rule of dashes (as in the tables of the benchmarks) is cut rather than wrapped.
    /^[-=]+$/ && length($0) > width { print substr($0, 1, width); fflush(); next }
    {
      line = $0
      match(line, /^ */)
      lead = RLENGTH + 4 <= width / 2 ? RLENGTH + 4 : 4
      pad = sprintf("%" lead "s", "")
      indent = RLENGTH
      while (columns(line) > width) {
        at = cut(line, indent)
        piece = substr(line, 1, at - 1)
        sub(/ +$/, "", piece)
        print piece
        line = substr(line, at)
        sub(/^ +/, "", line)
        line = pad line
        indent = lead
      }
      print line; fflush()
    }'
}

# lumera_build_progress: reads the output of `cmake --build` (make or Ninja) and prints one line per
# target linked, with the build's percentage and how many files it compiled; compiler messages and
# errors pass through whole, the per-file progress lines do not.
lumera_build_progress() {
  awk '
    function progress(line) {
      if (match(line, /^\[ *[0-9]+%\] /) || match(line, /^\[[0-9]+\/[0-9]+\] /)) {
        pct = substr(line, 1, RLENGTH - 1)
        return substr(line, RLENGTH + 1)
      }
      return ""
    }
    {
      rest = progress($0)
      if (rest == "") {
        if ($0 ~ /^g?make(\[[0-9]+\])?: (Entering|Leaving) directory/) next
        print; fflush(); next
      }
      if (rest ~ /^Building (CXX|C) object /) {
        files++
        if (match(rest, /CMakeFiles\/[^\/]+\.dir\//)) {
          compiled[substr(rest, RSTART + 11, RLENGTH - 16)]++
        }
      } else if (rest ~ /^Linking /) {
        n = split(rest, word, " ")
        name = word[n]
        sub(/.*\//, "", name); sub(/^lib/, "", name); sub(/\.(a|so)$/, "", name)
        linked++
        if (compiled[name]) detail = compiled[name] " file" (compiled[name] > 1 ? "s" : "") " compiled"
        else detail = "relinked"
        printf "  %s %s (%s)\n", pct, name, detail; fflush()
      }
    }
    END { if (!files && !linked) print "  up to date"; else printf "  %d file(s) compiled, %d target(s) linked\n", files, linked }
  '
}

# lumera_build LOG ARGS...: cmake --build ARGS with its output shown by lumera_build_progress and
# kept whole in LOG. Fails when the build fails.
lumera_build() {
  local - log=$1 status=0
  shift
  set -o pipefail
  mkdir -p "$(dirname "$log")"
  cmake --build "$@" 2>&1 | tee "$log" | lumera_build_progress || status=$?
  ((status == 0)) || echo "The build failed (exit $status); its whole output is in $log" >&2
  return "$status"
}

# build_bench_targets DIR TARGET...: configures the release build with the benchmarks in DIR and
# builds the targets, a line per target as it is linked, the logs kept in DIR.
build_bench_targets() {
  local dir=$1
  shift
  mkdir -p "$dir"
  echo "Configuring the release build with the benchmarks in $dir"
  cmake -S "$LUMERA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLUMERA_BUILD_BENCH=ON \
        -DLUMERA_BUILD_TESTS=OFF > "$dir/bench-configure.log" 2>&1 \
    || { cat "$dir/bench-configure.log"; return 1; }
  echo "Building $* (-j$(lumera_jobs))"
  lumera_build "$dir/bench-build.log" "$dir" -j"$(lumera_jobs)" --target "$@"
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
