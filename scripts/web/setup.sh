#!/usr/bin/env bash
# Sets up the browser build: Debian's Emscripten and Chromium, the library sources from Debian's
# source packages, and those libraries built once for WebAssembly into a cache outside the clone,
# keyed by the compiler and source versions, so later runs and fresh clones reuse them.
# Prints the install prefix on its last line. Safe to run again.
set -euo pipefail

PKGS=(emscripten chromium nodejs vorbis-tools dpkg-dev cmake ninja-build nlohmann-json3-dev)
# Some machines carry a nodejs that brings its own npm, and Debian's npm package conflicts with it.
command -v npm >/dev/null || PKGS+=(npm)
SRC_PKGS=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer box2d)
CACHE=${TOMBIK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tombik-web}
JOBS=${JOBS:-6}
# Raise when the way the libraries are built below changes, so caches built the old way are left.
RECIPE=1
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
APT=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
log() { echo "web-setup: $*" >&2; }

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  $SUDO "${APT[@]}" update -qq
  $SUDO "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source entries: the machine's own deb entries with only their type changed, so this script
# never names an archive.
have_src() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -Eqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources
}
if ! have_src; then
  log "adding deb-src entries beside the machine's deb entries"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$f" |
      $SUDO tee "/etc/apt/sources.list.d/tombik-src-$(basename "$f")" >/dev/null
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^[[:space:]]*deb[[:space:]]' "$f" | sed -E 's/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/' |
      $SUDO tee "/etc/apt/sources.list.d/tombik-src-$(basename "$f")" >/dev/null
  done
fi
src_version() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }
[ -n "$(src_version libsdl2)" ] || $SUDO "${APT[@]}" update -qq

# The cache key: the compiler, every source version and the recipe.
emver=$(dpkg-query -W -f='${Version}' emscripten)
key_text="emscripten=$emver"
for p in "${SRC_PKGS[@]}"; do
  v=$(src_version "$p")
  [ -n "$v" ] || { log "no source package $p (is a deb-src entry missing?)"; exit 1; }
  key_text+=" $p=$v"
done
key_text+=" recipe=$RECIPE"
key=$(echo "$key_text" | sha256sum | cut -c1-16)
DIR="$CACHE/$key"
PREFIX="$DIR/prefix"
# One build at a time: a second clone on this machine waits, then finds the cache ready.
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
flock 9
if [ -f "$DIR/done" ]; then
  echo "$PREFIX"
  exit 0
fi

log "building the libraries for WebAssembly into $DIR (once per version set)"
rm -rf "$DIR"
mkdir -p "$DIR/src" "$DIR/build" "$PREFIX"
echo "$key_text" >"$DIR/versions"
export NODE_PATH=/usr/share/nodejs

cd "$DIR/src"
for p in "${SRC_PKGS[@]}"; do
  apt-get source -qq "$p" >/dev/null 2>"$DIR/src/$p.log" || { cat "$DIR/src/$p.log" >&2; exit 1; }
done

srcdir() { find "$DIR/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
build() { # build NAME SRCDIR cmake-args...
  local name=$1 src=$2
  shift 2
  log "  $name"
  emcmake cmake -S "$src" -B "$DIR/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$DIR/build/$name.log" 2>&1 &&
    cmake --build "$DIR/build/$name" -j "$JOBS" >>"$DIR/build/$name.log" 2>&1 &&
    cmake --install "$DIR/build/$name" >>"$DIR/build/$name.log" 2>&1 ||
    { tail -40 "$DIR/build/$name.log" >&2; log "$name failed: $DIR/build/$name.log"; exit 1; }
}

# In three waves, each library after those it needs; a wave's libraries build side by side.
wave() { # wave PID... : waits for all, fails if any failed
  local ok=1
  for p in "$@"; do wait "$p" || ok=0; done
  [ $ok -eq 1 ] || exit 1
}
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF & a=$!
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON & b=$!
build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF & c=$!
wave $a $b $c
build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF & a=$!
build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF & b=$!
build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON & c=$!
wave $a $b $c
build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON

# The JSON headers are header-only: linked in, so the build never looks into the host's /usr/include.
ln -sfn /usr/include/nlohmann "$PREFIX/include/nlohmann"
touch "$DIR/done"
log "libraries ready"
echo "$PREFIX"
