#!/usr/bin/env bash
# Builds the browser version into OUT (default build-web): index.html, bench.html and for each
# program its .js, .wasm and .data. Uses the art and sounds of the native build NATIVE (default
# build), the libraries that setup.sh built, and prints the download size.
# Usage: scripts/web/build.sh [NATIVE] [OUT]
set -euo pipefail
cd "$(dirname "$0")/../.."
NATIVE=${1:-build}
OUT=${2:-build-web}
JOBS=${JOBS:-6}

PREFIX=$(bash scripts/web/setup.sh | tail -1)
export NODE_PATH=/usr/share/nodejs

# The browser test's DevTools client, pinned by tests/web/package-lock.json.
lock=tests/web/node_modules/.package-lock.json
if [ ! -f "$lock" ] || [ tests/web/package-lock.json -nt "$lock" ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

[ -f "$NATIVE/art/sprites/sprites.json" ] || { echo "web: no art in $NATIVE/art (build the native game first)" >&2; exit 1; }
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# What the page packs, laid out as the game looks for it: /content, /art, and the fonts at
# the paths the game tries (so CJK and Arabic labels get the same fonts as on the desktop).
# Longer sounds go as OGG, which is a fraction of the WAV and loads just the same.
PACK="$OUT/pack"
NEW="$OUT/pack.new"
rm -rf "$NEW"
mkdir -p "$NEW/art/sounds"
cp -r content "$NEW/content"
cp -r "$NATIVE/art/sprites" "$NEW/art/sprites"
for wav in "$NATIVE"/art/sounds/*.wav; do
  name=$(basename "$wav" .wav)
  if [ "$(stat -c %s "$wav")" -gt 65536 ]; then
    # Encoding is slow; the OGG of the very same WAV is kept from an earlier run.
    sum=$(sha256sum <"$wav")
    if [ ! -f "$OUT/ogg/$name.ogg" ] || [ "$sum" != "$(cat "$OUT/ogg/$name.sum" 2>/dev/null)" ]; then
      mkdir -p "$OUT/ogg"
      oggenc -Q -q 3 -o "$OUT/ogg/$name.ogg" "$wav"
      echo "$sum" >"$OUT/ogg/$name.sum"
    fi
    cp -p "$OUT/ogg/$name.ogg" "$NEW/art/sounds/"
  else
    cp "$wav" "$NEW/art/sounds/"
  fi
done
for font in $(grep -o '"/usr/share/fonts/[^"]*"' platform/render/FontCache.cpp | tr -d '"'); do
  [ -f "$font" ] || continue
  mkdir -p "$NEW$(dirname "$font")"
  cp "$font" "$NEW$font"
done
# Only a changed pack relinks the programs.
if [ -d "$PACK" ] && diff -rq "$NEW" "$PACK" >/dev/null; then
  rm -rf "$NEW"
else
  rm -rf "$PACK"
  mv "$NEW" "$PACK"
fi

emcmake cmake -S . -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOMBIK_WEB_PREFIX="$PREFIX" \
  -DTOMBIK_WEB_SITE="$OUT" -DTOMBIK_WEB_PACK="$PACK" >/dev/null
cmake --build "$OUT/cmake" -j "$JOBS"

total=0
echo "web: download size of the game (gzip, as a server sends it):"
for f in index.html tombik.js tombik.wasm tombik.data; do
  n=$(gzip -9 -c "$OUT/$f" | wc -c)
  total=$((total + n))
  printf 'web:   %-12s %8d bytes\n' "$f" "$n"
done
awk -v n="$total" 'BEGIN { printf "web:   %-12s %8d bytes (%.1f MB)\n", "total", n, n / 1e6 }'
echo "web: built $OUT; play it with: make serve-web"
