#!/usr/bin/env bash
# Makes a Wine prefix the one way every test and script uses, whichever of
# them comes first: of the given width, on a display of its own (Xvfb, when
# installed), with Wine's own fonts; then waits until the Wine session that
# made it has ended. wineboot returns while the prefix's set-up still runs
# in the background, under a desktop bound to wineboot's display (or to
# none); a program started meanwhile on another display joins that session,
# and its windows and consoles never show. Does nothing when the prefix is
# already made. Concurrent callers wait for each other.
# Usage: wine-prefix.sh PREFIX win32|win64
set -euo pipefail
prefix=$1 width=$2
here=$(cd "$(dirname "$0")" && pwd)
made=$prefix/.made
[ -f "$made" ] && exit 0

case $width in
  win32) wine=/usr/lib/wine/wine ;;
  win64) wine=/usr/lib/wine/wine64 ;;
  *) echo "wine-prefix.sh: width '$width' is neither win32 nor win64" >&2; exit 2 ;;
esac
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$made" ] && exit 0

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A prefix left unfinished keeps the width it has (a 64-bit one runs 32-bit programs too).
[ -f "$prefix/system.reg" ] || export WINEARCH=$width
# wineboot may report a failure of its own under load and still have made the prefix.
boot='"$1" wineboot -i >/dev/null 2>&1 || true; /usr/lib/wine/wineserver -w'
start=$SECONDS
if command -v Xvfb >/dev/null; then
  "$here/with-xvfb.sh" bash -c "$boot" boot "$wine"
else
  bash -c "$boot" boot "$wine"
fi
if [ ! -f "$prefix/system.reg" ] || [ ! -d "$prefix/drive_c/windows/system32" ]; then
  echo "wine-prefix.sh: wineboot made no $width prefix in $prefix" >&2
  exit 1
fi
# Debian's Wine does not look in its own font folder: without Tahoma and
# Marlett, windows get stand-in fonts and caption buttons show as letters.
if [ -d /usr/share/wine/fonts ]; then
  cp /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
fi
echo "$width prefix made in $((SECONDS - start)) s" >"$made"
