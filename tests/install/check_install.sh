#!/usr/bin/env bash
# Checks of an installed Lumera tree, one step per ctest test:
#   check_install.sh install PREFIX BUILD_DIR CMAKE   fresh `cmake --install` into PREFIX
#   check_install.sh layout|desktop_entry|metainfo|manual|icons|runs PREFIX BUILD_DIR
#   check_install.sh cleanup PREFIX
# Exit status: 0 passed, 1 failed, 77 skipped (a needed tool is missing).
set -u

step=${1:?step}
prefix=${2:?prefix}
build_dir=${3:-}
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  if ((failures)); then echo "$failures check(s) failed in $step"; exit 1; fi
  echo "$step: all checks passed"; exit 0
}

icon_sizes=(16 32 48 64 128 256)
program="$prefix/bin/lumera"
helper="$prefix/bin/lumera-tone"
desktop="$prefix/share/applications/lumera.desktop"
metainfo="$prefix/share/metainfo/lumera.metainfo.xml"
hicolor="$prefix/share/icons/hicolor"

# Four bytes big-endian at a byte offset of a file, as a decimal number.
be32() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }

desktop_value() { sed -n "s/^$1=//p" "$desktop" | head -n1; }

# The pid of a child of process $1 whose command is $2, if there is one.
child_named() {
  local stat
  for stat in /proc/[0-9]*/stat; do
    # pid (comm) state ppid ...
    read -r child comm _ ppid _ <"$stat" 2>/dev/null || continue
    [[ $ppid == "$1" && $comm == "($2)" ]] && { echo "$child"; return; }
  done
}

# Whether process $1 runs (a zombie, ended but not yet reaped, does not).
running() {
  local state
  state=$(sed -n 's/^[0-9]* (.*) \(.\) .*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [[ -n $state && $state != Z ]]
}

case "$step" in
install)
  cmake=${4:?cmake}
  rm -rf "$prefix"
  log=$(mktemp)
  if ! "$cmake" --install "$build_dir" --prefix "$prefix" >"$log" 2>&1; then
    cat "$log"; rm -f "$log"; fail "cmake --install $build_dir --prefix $prefix"; finish
  fi
  rm -f "$log"
  echo "installed $(find "$prefix" -type f | wc -l) files into $prefix"
  finish
  ;;

layout)
  # The program and the error tone's helper, which the program runs from its own folder.
  for file in "$program" "$helper"; do
    name=${file#"$prefix/"}
    if [[ ! -f $file ]]; then fail "$name is missing"; continue; fi
    [[ -x $file ]] || fail "$name is not executable"
    [[ $(od -An -c -N4 "$file" | tr -d ' ') == '177ELF' ]] || fail "$name is not an ELF program"
    # The installed programs must run without the build tree next to them.
    if [[ -n $build_dir ]] && command -v readelf >/dev/null; then
      rpath=$(readelf -d "$file" | grep -E 'R(UN)?PATH' || true)
      [[ $rpath == *"$build_dir"* ]] && fail "$name still looks for libraries in the build tree: $rpath"
    fi
    missing=$(ldd "$file" 2>&1 | grep 'not found' || true)
    [[ -n $missing ]] && fail "$name needs libraries that are not installed:"$'\n'"$missing"
  done
  [[ -f $program ]] || finish
  # The program leaves the sound server to the helper: Qt Multimedia and libpulse, loaded, would
  # hold up its exit while the server hangs.
  sound=$(ldd "$program" 2>&1 | grep -E 'libQt6Multimedia|libpulse' || true)
  [[ -n $sound ]] && fail "bin/lumera loads the sound libraries itself:"$'\n'"$sound"
  # Only the program's own files: no headers, static libraries or test frameworks.
  while IFS= read -r file; do
    case "$file" in
    bin/lumera | bin/lumera-tone | share/applications/lumera.desktop) ;;
    share/icons/hicolor/*/apps/lumera.png | share/icons/hicolor/scalable/apps/lumera.svg) ;;
    share/lumera/* | share/doc/lumera/* | share/metainfo/lumera.* | share/man/man1/lumera.1.gz | share/man/man1/lumera-tone.1.gz) ;;
    *) fail "unexpected installed file: $file" ;;
    esac
  done < <(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
  finish
  ;;

desktop_entry)
  if [[ ! -f $desktop ]]; then fail "share/applications/lumera.desktop is missing"; finish; fi
  [[ $(desktop_value Type) == Application ]] || fail "Type is not Application"
  [[ $(desktop_value Name) == Lumera ]] || fail "Name is not Lumera"
  [[ -n $(desktop_value Comment) ]] || fail "Comment is empty"
  exec_cmd=$(desktop_value Exec)
  exec_cmd=${exec_cmd%% *}
  [[ -n $exec_cmd && -x $prefix/bin/$exec_cmd ]] || fail "Exec=$exec_cmd does not name a program in bin/"
  icon=$(desktop_value Icon)
  [[ -f $hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon has no scalable icon in hicolor"
  categories=";$(desktop_value Categories)"
  for category in Education Science Physics; do
    [[ $categories == *";$category;"* ]] || fail "Categories lacks $category"
  done
  if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIP: desktop-file-validate is not installed (Debian package desktop-file-utils);"
    echo "      the keys above were checked, the full validation was not."
    ((failures)) && finish
    exit 77
  fi
  report=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  [[ -n $report ]] && echo "$report"
  ((status == 0)) || fail "desktop-file-validate rejects the entry"
  grep -q ': warning:' <<<"$report" && fail "desktop-file-validate warns about the entry"
  finish
  ;;

metainfo)
  if [[ ! -f $metainfo ]]; then fail "share/metainfo/lumera.metainfo.xml is missing"; finish; fi
  # The component names the desktop entry that is installed, and the entry's file name is the
  # component's id.
  id=$(sed -n 's|^ *<id>\(.*\)</id>.*|\1|p' "$metainfo" | head -n1)
  [[ -f $prefix/share/applications/$id.desktop ]] ||
    fail "the id '$id' names no desktop entry in share/applications"
  launchable=$(sed -n 's|^ *<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [[ $launchable == "$id.desktop" ]] || fail "the launchable '$launchable' is not $id.desktop"
  grep -q '<component type="desktop-application">' "$metainfo" ||
    fail "the component is not a desktop-application"
  grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || fail "there is no content_rating"
  if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli is not installed (Debian package appstream);"
    echo "      the fields above were checked, the validation was not."
    ((failures)) && finish
    exit 77
  fi
  # It describes the live experiment, in both languages, and has a release.
  grep -q 'Živý pokus' "$metainfo" || fail "the Czech description does not name Živý pokus"
  grep -q 'live experiment' "$metainfo" || fail "the English description does not name the live experiment"
  grep -qE '<release version="[0-9.]+" date="[0-9-]+"' "$metainfo" || fail "there is no release"
  # Warnings fail as errors do, pedantic ones too. The id is that of the desktop entry,
  # lumera.desktop, which is not in reverse-domain form: that hint alone is taken as information.
  report=$(appstreamcli validate --pedantic --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$metainfo" 2>&1)
  status=$?
  echo "$report"
  ((status == 0)) || fail "appstreamcli validate rejects the metainfo"
  grep -qE '^[EW]: ' <<<"$report" && fail "appstreamcli validate reports errors or warnings"
  finish
  ;;

manual)
  # The manual page and the changelog, compressed as Debian keeps them.
  page="$prefix/share/man/man1/lumera.1.gz"
  changelog="$prefix/share/doc/lumera/changelog.gz"
  [[ -f $changelog ]] && gzip -t "$changelog" || fail "share/doc/lumera/changelog.gz is missing or broken"
  [[ -f "$prefix/share/doc/lumera/copyright" ]] || fail "share/doc/lumera/copyright is missing"
  [[ $(gzip -dc "$prefix/share/man/man1/lumera-tone.1.gz" 2>/dev/null | grep '^\.so') == '.so man1/lumera.1' ]] ||
    fail "share/man/man1/lumera-tone.1.gz does not lead to lumera's page"
  if [[ ! -f $page ]] || ! gzip -t "$page"; then fail "share/man/man1/lumera.1.gz is missing or broken"; finish; fi
  source_text=$(gzip -dc "$page")
  grep -q '^\.TH LUMERA 1 ' <<<"$source_text" || fail "the page's title is not LUMERA 1"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES; do
    grep -q "^\.SH $section\$" <<<"$source_text" || fail "the page has no $section section"
  done
  if ! command -v man >/dev/null; then
    echo "SKIP: man is not installed (Debian package man-db); the page's source was checked."
    ((failures)) && finish
    exit 77
  fi
  # As a reader sees it: formatted without a warning, naming the option, the variable and the
  # tone's helper.
  shown=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$prefix/../man.warnings")
  [[ -s "$prefix/../man.warnings" ]] && fail "man warns about the page: $(cat "$prefix/../man.warnings")"
  for text in 'lumera \[--lang language\]' '--lang=language' 'LUMERA_LANG' 'lumera-tone' 'FILES'; do
    grep -q -- "$text" <<<"$shown" || fail "the page shown does not say '$text'"
  done
  finish
  ;;

icons)
  svg="$hicolor/scalable/apps/lumera.svg"
  if [[ ! -f $svg ]]; then
    fail "scalable/apps/lumera.svg is missing"
  elif ! /usr/bin/python3 - "$svg" <<'EOF'; then
import sys, xml.etree.ElementTree as et
try:
    root = et.parse(sys.argv[1]).getroot()
except et.ParseError as error:
    sys.exit(f"{sys.argv[1]}: {error}")
sys.exit(0 if root.tag == '{http://www.w3.org/2000/svg}svg' else f"root element is {root.tag}")
EOF
    fail "scalable/apps/lumera.svg is not a well-formed SVG document"
  fi
  for size in "${icon_sizes[@]}"; do
    png="$hicolor/${size}x${size}/apps/lumera.png"
    if [[ ! -f $png ]]; then fail "${size}x${size}/apps/lumera.png is missing"; continue; fi
    if [[ $(od -An -tx1 -N8 "$png" | tr -d ' \n') != 89504e470d0a1a0a ]]; then
      fail "${size}x${size}/apps/lumera.png is not a PNG image"; continue
    fi
    width=$(be32 "$png" 16) height=$(be32 "$png" 20)
    [[ $width == "$size" && $height == "$size" ]] ||
      fail "${size}x${size}/apps/lumera.png is ${width}x${height}"
    colour_type=$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')
    [[ $colour_type == 4 || $colour_type == 6 ]] ||
      fail "${size}x${size}/apps/lumera.png has no alpha channel (colour type $colour_type)"
  done
  finish
  ;;

runs)
  # Started from the prefix the way a menu starts it, the window must come up and
  # stay up; a missing plugin, library or resource ends it within this time.
  if [[ ! -x $program ]]; then fail "bin/lumera is missing"; finish; fi
  # A private home beside the prefix, so the program writes nothing outside the build tree.
  home="$(dirname "$prefix")/run-home"
  rm -rf "$home" && mkdir -m 700 -p "$home"
  log="$home/output.txt"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home \
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    # The window's error tone runs the helper from the program's folder.
    tone_helper=$(child_named "$pid" lumera-tone)
    [[ -n $tone_helper ]] || fail "bin/lumera did not start bin/lumera-tone"
    # Ended without closing its window, the program takes the helper with it.
    kill "$pid"
    wait "$pid" 2>/dev/null
    if [[ -n $tone_helper ]]; then
      for _ in $(seq 20); do
        running "$tone_helper" || break
        sleep 0.1
      done
      running "$tone_helper" && fail "lumera-tone outlived the program by 2 s"
    fi
  else
    wait "$pid"
    fail "bin/lumera ended by itself at start-up with status $?"
  fi
  [[ -s $log ]] && { echo "program output:"; cat "$log"; }
  grep -qiE 'could not (find|load) the qt platform plugin|cannot open resource|tone helper' "$log" &&
    fail "bin/lumera reports a start-up problem"
  rm -rf "$home"
  finish
  ;;

cleanup)
  rm -rf "$prefix"
  ;;

*)
  echo "unknown step: $step" >&2
  exit 2
  ;;
esac
