#!/usr/bin/env bash
# Remakes the pictures in docs/: starts Lumera on a virtual X screen, clicks each
# demonstration and the sweep with real mouse clicks, and captures the window.
#
#   docs/bodovy.png     "Bodovy bez krokovani"
#   docs/plosny.png     "Plosny bez krokovani" (the README's picture)
#   docs/dve-cocky.png  "Dvě čočky", the second lens moved half way along the track bar
#   docs/sweep.png      "Projet shora", about a second into the sweep
#   docs/zadavani.png   "Nástroje" → "Zadávání objektů" after the whole sweep: the entry panel
#   docs/graf.png       "Nástroje" → "Graf průsečíků" after the whole sweep: the plot window
#   docs/zivy-pokus.png "Nástroje" → "Živý pokus": the live experiment's window as it opens
#   docs/opticka-lavice.png "Nástroje" → "Optická lavice" with a thick lens, a prism and a screen
#                       added behind its ball
#
# The program is built first if the build folder has none: LUMERA_BUILD names the folder
# (default build/run, the one of scripts/run.sh). Needs xvfb-run, xdotool and ImageMagick.
#
#   scripts/screenshots.sh
#   LUMERA_BUILD=/path/to/build scripts/screenshots.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMERA_BUILD:-$root/build/run}
program=$build/app/lumera
docs=$root/docs
convert=/usr/bin/convert  # ImageMagick's, whatever else is first on PATH

# --- outside the virtual screen: build if needed, then run this script again inside one ---
if [[ -z ${LUMERA_SCREENSHOTS_INSIDE:-} ]]; then
  source "$root/scripts/deps.sh"
  ensure_packages "${LUMERA_BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick
  for tool in xvfb-run xdotool import "$convert"; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
  done
  if [[ ! -x $program ]]; then
    echo "Building $program"
    if [[ $build == "$root/build/run" ]]; then
      (cd "$root" && cmake --preset run)
    else
      cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMERA_BUILD_BENCH=OFF
    fi
    lumera_build "$build/build.log" "$build" -j"$(lumera_jobs)" --target lumera
  fi
  # A real X server: a sanitizer build (LUMERA_BUILD=build/sanitize) needs the suppressions.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    env LUMERA_SCREENSHOTS_INSIDE=1 LUMERA_BUILD="$build" LSAN_OPTIONS="$LUMERA_LSAN_OPTIONS" \
    "${BASH_SOURCE[0]}" "$@"
fi

# --- inside the virtual screen ---
work=$(mktemp -d)
chmod 700 "$work"
pid=
cleanup() {
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true  # it ends by the signal
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A private home and runtime folder, so that nothing is written outside the temporary folder.
HOME=$work XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Lumera' | head -n 1)
[[ -n $window ]] || { echo "screenshots.sh: the window did not appear" >&2; exit 1; }
# No window manager gives it the keyboard focus: without it, which control shows focus would
# depend on where the pointer happens to be.
xdotool windowfocus --sync "$window"
sleep 1  # let it paint

# The window has no frame on the bare X server; the menu bar sits above the client area,
# whose controls are placed in client coordinates (the client area is 720 pixels high).
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 720))
((menu >= 0 && menu < 100)) || { echo "screenshots.sh: unexpected window height $HEIGHT" >&2; exit 1; }

# Clicks the control whose client rectangle is (left, top, width, height) at its centre, then
# parks the pointer on the empty end of the menu bar, away from every control.
press() {
  local x=$(($1 + $3 / 2)) y=$(($2 + $4 / 2 + menu))
  xdotool mousemove --window "$window" "$x" "$y" click 1
  xdotool mousemove --window "$window" 600 $((menu / 2))
}

# Captures the window (cut out of the whole screen) as docs/<name>.
shot() {
  import -window root "$work/screen.png"
  "$convert" "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip \
    -define png:exclude-chunks=date,time "$docs/$1"
  echo "$docs/$1"
}

mkdir -p "$docs"

press 884 8 126 25  # Button3, "Bodovy bez krokovani"
sleep 0.5
shot bodovy.png

press 884 35 126 25  # Button5, "Plosny bez krokovani"
sleep 0.5
shot plosny.png

# TrackBar1 (877, 93, 137 x 45), focused by a click on its handle at 0 and moved by the keyboard,
# which needs no guess of the handle's pixels: End (150), then 8 page steps of 10 down to 70.
xdotool mousemove --window "$window" $((877 + 7)) $((93 + 11 + menu)) click 1
xdotool key End
for _ in 1 2 3 4 5 6 7 8; do xdotool key Page_Down; done
press 884 66 126 25  # Button4, "Dvě čočky"
sleep 0.5
shot dve-cocky.png

press 803 8 75 25  # Button7, "Projet shora": 50 ms a step, so about y = 80 after a second
sleep 1
shot sweep.png

# The menu "Nástroje", the last on the bar, without knowing where its title lies: a click on
# the first title (at the bar's left end) opens its menu, Left goes round to the last menu with
# its first item chosen, the given keys move from there and Return gives the command.
tools_menu() {
  xdotool mousemove --window "$window" 20 $((menu / 2)) click 1
  sleep 0.3
  xdotool key Left
  sleep 0.3
  xdotool key "$@" Return
  xdotool mousemove --window "$window" 600 $((menu / 2))
}

sleep 4  # the rest of the sweep: 82 ticks of 50 ms in all

tools_menu Up Up  # round past the last item, "Konec", to "Zadávání objektů"
sleep 0.5
shot zadavani.png

tools_menu  # the first item, "Graf průsečíků"
plot=$(timeout 30 xdotool search --sync --onlyvisible --name '^Graf' | head -n 1)
[[ -n $plot ]] || { echo "screenshots.sh: the plot window did not appear" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$plot")"
shot graf.png

tools_menu Down Down Down  # the fourth item, "Živý pokus"
live=$(timeout 30 xdotool search --sync --onlyvisible --name '^Živý pokus' | head -n 1)
[[ -n $live ]] || { echo "screenshots.sh: the live experiment did not appear" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$live")"
shot zivy-pokus.png

tools_menu Down Down Down Down  # the fifth item, "Optická lavice"
bench=$(timeout 30 xdotool search --sync --onlyvisible --name '^Optická lavice' | head -n 1)
[[ -n $bench ]] || { echo "screenshots.sh: the optical bench did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$bench"
sleep 1
# "Přidat prvek" (Alt+P) opens with its first item, "Kulová čočka", chosen.
for steps in 1 3 4; do  # "Tlustá čočka", "Hranol", "Stínítko"
  xdotool key alt+p
  sleep 0.3
  for ((i = 0; i < steps; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 0.3
done
xdotool key ctrl+0
sleep 1
eval "$(xdotool getwindowgeometry --shell "$bench")"
shot opticka-lavice.png
