#!/usr/bin/env bash
# Runs the tester's drive test on an X server of its own (1400 x 1000, as
# a laptop's), three times: in the default locale at 100 %, in a comma
# locale (German) for a person's input at a person's pace and in code page
# 932 (Japanese) for double-byte lines, both at 150 %, and the live log in
# each; Wine takes the locale and the code page from LANG.
# FILEDATA_TESTER_SETUPS=C runs the default locale only. Beside it, this script
# answers what the test asks for beside SCREENSHOT_PNG: NAME.png.ready, a
# screenshot of the window as it stands, cropped to itself; NAME.xdo, a
# script of xdotool commands, the mouse and keys made by the X server
# itself. Each is answered by NAME.done once taken; for a script, it holds
# xdotool's exit status.
# Usage: drive-tester.sh EMULATOR TEST_PROGRAM SCREENSHOT_PNG
set -euo pipefail
emulator=$1 program=$2 shot=$3
here=$(cd "$(dirname "$0")" && pwd)
base=${shot%.png}
rm -f "$base"*.png "$base"*.ready "$base"*.done "$base"*.xdo
# shellcheck disable=SC2016
XVFB_SCREEN=1400x1000x24 exec bash "$here/../../cmake/with-xvfb.sh" bash -c '
  emulator=$1 program=$2 shot=$3 base=${3%.png}
  status=0
  run() {  # LANG, the display scale in DPI, then the gtest filter
    echo "== LANG=$1 at $2 DPI: $3"
    rm -f "$base"*.xdo "$base"*.xdo.done
    LANG=$1 LC_ALL=$1 FILEDATA_TESTER_DPI=$2 FILEDATA_TESTER_SHOT=$shot "$emulator" "$program" "--gtest_filter=$3" &
    local test=$!
    while kill -0 "$test" 2>/dev/null; do
      for request in "$base"*.ready "$base"*.xdo; do
        [ -f "$request" ] && [ ! -f "${request%.ready}.done" ] && [ ! -f "$request.done" ] || continue
        case $request in
          *.ready)
            png=${request%.ready}
            import -window root "$png" && convert "$png" -trim +repage "$png" || echo "drive-tester.sh: no screenshot"
            touch "$png.done" ;;
          *.xdo)
            result=0
            xdotool "$request" >/dev/null || result=$?
            echo "$result" >"$request.done" ;;
        esac
      done
      sleep 0.05
    done
    wait "$test" || status=1
  }
  run C.UTF-8 96 "-*APersonsChoiceIsTheirs:*DoubleByteCharactersStayWhole"
  [ "${FILEDATA_TESTER_SETUPS:-all}" = C ] && exit $status
  run de_DE.UTF-8 144 "*APersonsChoiceIsTheirs:*ReadingsNeverMove*"
  run ja_JP.UTF-8 144 "*DoubleByteCharactersStayWhole:*ReadingsNeverMove*"
  exit $status
' drive "$emulator" "$program" "$shot"
