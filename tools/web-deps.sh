#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its image, font and
# mixer libraries, FreeType, SQLite, Dear ImGui) for WebAssembly from Debian's
# source packages, into a prefix that later builds reuse.
#
# The sources come through a private apt configuration (its own source list,
# package lists and cache below the prefix, made from the machine's own
# Debian sources); the machine's apt set-up is never changed.
#
#   tools/web-deps.sh PREFIX_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$(mkdir -p "${1:?usage: web-deps.sh PREFIX_DIR}" && cd "$1" && pwd)"
"$root/tools/install-web-tools.sh"

# One stamp per library: bump a library's recipe version to rebuild it.
stamp() { echo "$deps/stamps/$1"; }
done_already() { [ -f "$(stamp "$1")" ]; }
mark_done() { mkdir -p "$deps/stamps" && touch "$(stamp "$1")"; }

prefix="$deps/prefix"
src="$deps/src"
apt_dir="$deps/apt"
mkdir -p "$prefix" "$src" "$apt_dir"
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need Debian's node modules
jobs="$(nproc)"

# --- private apt: deb-src entries for the machine's own Debian archives -------
apt_conf="$apt_dir/apt.conf"
setup_apt() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  local out="$apt_dir/sources.list.d/debian-src.sources"
  : >"$out"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Each stanza with "Types: deb" becomes the same stanza with "Types: deb-src".
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$out"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list.d/legacy-src.list"
  fi
  [ -s "$out" ] || [ -s "$apt_dir/sources.list.d/legacy-src.list" ] || { echo "no Debian sources found in /etc/apt" >&2; exit 1; }
  cat >"$apt_conf" <<CONF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State::lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
  APT_CONFIG="$apt_conf" apt-get update -q >/dev/null
}

# Unpacks a Debian source package once; prints its tree.
fetch_source() {
  local pkg="$1" tree
  tree="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  if [ -z "$tree" ]; then
    [ -f "$apt_conf" ] || setup_apt
    (cd "$src" && APT_CONFIG="$apt_conf" apt-get source -q --download-only "$pkg" >/dev/null &&
       for dsc in "$pkg"_*.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done)
    tree="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  fi
  echo "$tree"
}

cmake_build() {  # name source-dir [cmake args...]
  local name="$1" dir="$2"
  shift 2
  rm -rf "$deps/work/$name"
  emcmake cmake -S "$dir" -B "$deps/work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/work/$name.log" 2>&1 ||
    { tail -40 "$deps/work/$name.log" >&2; exit 1; }
  cmake --build "$deps/work/$name" -j "$jobs" >>"$deps/work/$name.log" 2>&1 &&
    cmake --install "$deps/work/$name" >>"$deps/work/$name.log" 2>&1 ||
    { tail -40 "$deps/work/$name.log" >&2; exit 1; }
}
mkdir -p "$deps/work"

if ! done_already sdl2-1; then
  echo "web deps: SDL2"
  cmake_build sdl2 "$(fetch_source libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  mark_done sdl2-1
fi

if ! done_already freetype-1; then
  echo "web deps: FreeType"
  cmake_build freetype "$(fetch_source freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  mark_done freetype-1
fi

if ! done_already sdl2-image-1; then
  echo "web deps: SDL2_image"
  cmake_build sdl2-image "$(fetch_source libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON
  mark_done sdl2-image-1
fi

if ! done_already sdl2-ttf-1; then
  echo "web deps: SDL2_ttf"
  cmake_build sdl2-ttf "$(fetch_source libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  mark_done sdl2-ttf-1
fi

if ! done_already sqlite-1; then
  echo "web deps: SQLite"
  tree="$(fetch_source sqlite3)"
  # The amalgamation is generated natively (it needs tclsh), then compiled for the web.
  rm -rf "$deps/work/sqlite" && mkdir -p "$deps/work/sqlite"
  (cd "$deps/work/sqlite" && "$tree/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -c "$deps/work/sqlite/sqlite3.c" -o "$deps/work/sqlite/sqlite3.o" \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/work/sqlite/sqlite3.o"
  cp "$deps/work/sqlite/sqlite3.h" "$deps/work/sqlite/sqlite3ext.h" "$prefix/include/"
  mark_done sqlite-1
fi

if ! done_already imgui-1; then
  echo "web deps: Dear ImGui"
  tree="$(fetch_source imgui)"
  rm -rf "$prefix/src/imgui" && mkdir -p "$prefix/src/imgui" "$prefix/include/imgui/backends"
  cp "$tree"/imgui*.cpp "$prefix/src/imgui/"
  cp "$tree"/backends/imgui_impl_sdl.cpp "$tree"/backends/imgui_impl_sdlrenderer.cpp "$prefix/src/imgui/" 2>/dev/null ||
    cp "$tree"/backends/imgui_impl_sdl2.cpp "$tree"/backends/imgui_impl_sdlrenderer2.cpp "$prefix/src/imgui/"
  cp "$tree"/*.h "$prefix/include/imgui/"
  cp "$tree"/backends/imgui_impl_sdl*.h "$prefix/include/imgui/backends/"
  mark_done imgui-1
fi

# Header-only libraries: the installed Debian headers are the source.
if ! done_already headers-1; then
  for d in nlohmann CLI; do
    [ -d "/usr/include/$d" ] && rm -rf "$prefix/include/$d" && cp -r "/usr/include/$d" "$prefix/include/"
  done
  mark_done headers-1
fi
echo "web deps ready in $prefix"
