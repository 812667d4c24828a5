#!/usr/bin/env bash
# Runs a Windows program under Wine: a 32-bit one under /usr/lib/wine/wine in
# a pure 32-bit prefix, a 64-bit one under wine64. The prefix is the build's
# own (build/<preset>/wineprefix) unless WINEPREFIX is set. With
# WINE_DESKTOP=WIDTHxHEIGHT the program runs in a Wine desktop of that size,
# which draws window frames itself (a bare X server has no window manager).
set -euo pipefail
exe=$1; shift

# The PE header's machine field: 014c for i386, 8664 for x86-64.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

case $(pe_machine "$exe") in
  014c) wine=/usr/lib/wine/wine arch=win32 ;;
  8664) wine=/usr/lib/wine/wine64 arch=win64 ;;
  *) echo "wine-run.sh: $exe is not a Windows x86 or x86-64 program" >&2; exit 126 ;;
esac
if [ ! -x "$wine" ]; then
  echo "wine-run.sh: $wine is missing; run scripts/install-deps.sh" >&2
  exit 127
fi

if [ -z "${WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$exe")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" = / ] && dir=$(cd "$(dirname "$exe")" && pwd)
  export WINEPREFIX="$dir/wineprefix-$arch"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix takes the program's width; an existing 64-bit one also runs
# 32-bit programs (WOW64), so its width is left as it is.
"$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX" "$arch"

# A Wine session serves the display it started on: its desktop holds every
# window and console of the prefix while it lives. A program for another
# display (another X server, or none) waits until that session has ended,
# so that it starts one of its own; with-xvfb.sh tells its X servers apart.
session="${DISPLAY:-no display}${XVFB_PID:+ (Xvfb $XVFB_PID)}"
last=$WINEPREFIX/.session
if [ "$(cat "$last" 2>/dev/null)" != "$session" ]; then
  if ! timeout 60 /usr/lib/wine/wineserver -w; then
    echo "wine-run.sh: the Wine session of $(cat "$last") still ran after 60 s; ended it" >&2
    /usr/lib/wine/wineserver -k || true
  fi
  echo "$session" >"$last"
fi
if [ -n "${WINE_DESKTOP:-}" ]; then
  exec "$wine" explorer "/desktop=filedata,$WINE_DESKTOP" "$exe" "$@"
fi
exec "$wine" "$exe" "$@"
