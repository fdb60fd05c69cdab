#!/usr/bin/env bash
# Compiles the Windows-only translation units of bible_kelvora (console, COM, command line,
# title bar) and its resource file (icon, version record, manifest) with the MinGW-w64 cross
# compiler, so that they are known to build. Usage: windows_build.sh <host/runner> <out folder>
set -euo pipefail
src=$1
out=$2
cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
command -v "$cxx" >/dev/null || { echo "$cxx is missing: install g++-mingw-w64-x86-64 (scripts/setup)" >&2; exit 1; }
mkdir -p "$out"
for file in "$src"/windows/*.cpp "$src"/utf16_arguments.cpp; do
  "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -O2 -c "$file" -o "$out/$(basename "$file" .cpp).o"
  echo "compiled $(basename "$file")"
done
command -v "$windres" >/dev/null || { echo "$windres is missing: install binutils-mingw-w64-x86-64" >&2; exit 1; }
"$windres" -I "$src/windows" -i "$src/windows/bible_kelvora.rc" -o "$out/bible_kelvora_rc.o"
echo "compiled bible_kelvora.rc"
# The version record carries 1.0.1.2 and the text "1.0.1+2".
"$windres" -I "$src/windows" -i "$src/windows/bible_kelvora.rc" -O rc -o "$out/bible_kelvora.res.rc"
grep -q 'FILEVERSION 1, 0, 1, 2' "$out/bible_kelvora.res.rc"
grep -q '"1.0.1+2"' "$out/bible_kelvora.res.rc"
echo "windows sources: ok"
