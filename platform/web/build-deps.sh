#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer) with emscripten from
# Debian's source packages, into a cache outside the clone keyed by the package versions and this recipe.
# Prints the prefix to build against. Usage: build-deps.sh CACHE_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="$1"
mkdir -p "$cache"
export NODE_PATH=/usr/share/nodejs

. "$(dirname "$0")/../debian-sources.sh"
packages=(libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer)
source_versions "${packages[@]}"
key="$( { echo "$versions"; emcc --version | head -n 1; cat "$0" "$(dirname "$0")/../debian-sources.sh"; } | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [ -f "$prefix/.built" ]; then echo "$prefix"; exit 0; fi

echo "build-deps: building $versions" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
unpack_sources "$work" "${packages[@]}"

common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
build() {  # build SOURCE_DIR CMAKE_OPTIONS...
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/build" "${common[@]}" "$@" >"$src.log" 2>&1 &&
    cmake --build "$src/build" -j 4 >>"$src.log" 2>&1 &&
    cmake --install "$src/build" >>"$src.log" 2>&1 || { echo "build-deps: $src failed, see $src.log" >&2; tail -n 30 "$src.log" >&2; return 1; }
}
# SDL with the parts the game uses: no haptics, power, sensors, shared objects, dummy or disk drivers; the
# renderer is the GL one on WebGL, so no software renderer, and no YUV, RLE or palette blitters. The C
# library's iconv brings tables for East Asian character sets (about 120 KB compressed) where SDL's own
# converter does the UTF-8 and UTF-16 the browser hands it. The generated blitters (colour-modulated and
# scaled blits) go too: the game's blits are a copy or a format change, which the hand-written ones do, and
# any other falls back to SDL's generic blitter.
build "$work"/SDL2-* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_HAPTIC=OFF \
  -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOADSO=OFF -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
  -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_SYSTEM_ICONV=OFF \
  "-DCMAKE_C_FLAGS=-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_BLIT_AUTO=0"
# FreeType for TrueType outlines only: the TrueType driver, its tables, the smooth rasteriser and the
# auto-hinter (the game asks for light hinting, which is always the auto-hinter's, Latin script included).
ft="$(echo "$work"/freetype-*)"
printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" "FT_Driver_ClassRec, tt_driver_class" \
  "FT_Module_Class, sfnt_module_class" "FT_Renderer_Class, ft_smooth_renderer_class" \
  >"$ft/include/freetype/config/ftmodule.h"
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
    FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL \
    FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
    TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK AF_CONFIG_OPTION_INDIC; do
  sed -i -E "s|^#define $option\\b.*|/* #undef $option */|" "$ft/include/freetype/config/ftoption.h"
done
build "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON & pids=($!)
build "$work"/SDL2_image-* -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF & pids+=($!)
build "$work"/SDL2_mixer-* -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done
build "$work"/SDL2_ttf-* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The JSON library is header-only: the host's copy serves the web build as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
rm -rf "$work"
touch "$prefix/.built"
echo "$prefix"
