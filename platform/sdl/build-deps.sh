#!/usr/bin/env bash
# Builds the desktop's SDL2, SDL2_mixer and SDL2_ttf as static libraries from Debian's source packages, into a
# cache outside the clone keyed by the package versions, the compiler and this recipe. Prints the prefix to
# build against. Usage: build-deps.sh CACHE_DIR
set -euo pipefail
cache="$1"
mkdir -p "$cache"
# One build at a time: configuring several trees at once on a fresh machine waits for the first.
exec 9>"$cache/lock"
flock 9

. "$(dirname "$0")/../debian-sources.sh"
packages=(libsdl2 libsdl2-mixer libsdl2-ttf)
source_versions "${packages[@]}"
key="$( { echo "$versions"; cc --version | head -n 1; cat "$0" "$(dirname "$0")/../debian-sources.sh"; } | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [ -f "$prefix/.built" ]; then echo "$prefix"; exit 0; fi

echo "build-deps: building $versions(once, into $prefix)" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
unpack_sources "$work" "${packages[@]}"

jobs="$(nproc)"
# Each function and datum in a section of its own, so the game's link keeps only what it calls.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF
        "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections")
build() {  # build SOURCE_DIR CMAKE_OPTIONS...
  local src="$1"; shift
  cmake -S "$src" -B "$src/build" "${common[@]}" "$@" >"$src.log" 2>&1 &&
    cmake --build "$src/build" -j "$jobs" >>"$src.log" 2>&1 &&
    cmake --install "$src/build" >>"$src.log" 2>&1 || { echo "build-deps: $src failed, see $src.log" >&2; tail -n 30 "$src.log" >&2; return 1; }
}
# SDL with the drivers the game uses: X11 linked (the game's XOpenDisplay stands in front of libX11's for it,
# platform/sdl/X11Atoms.cpp) and ALSA (opened, SDL let it go again when no card answered, and what ALSA's
# configuration had allocated was left unreachable: a leak under the sanitizers); Wayland, KMS/DRM and
# PulseAudio opened at run time only where they are used;
# the dummy and offscreen drivers for tests and automation. No D-Bus (the game takes no typed text, so no input
# method, and SDL holds off X's screen saver through the X server too), no PipeWire, JACK or other sound servers
# (PulseAudio's library reaches PipeWire), no libsamplerate (SDL resamples with its own unless asked), no Vulkan.
build "$work"/SDL2-* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF -DSDL_RPATH=OFF \
  -DSDL_X11_SHARED=OFF -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON -DSDL_KMSDRM_SHARED=ON \
  -DSDL_PULSEAUDIO_SHARED=ON -DSDL_ALSA_SHARED=OFF -DSDL_PIPEWIRE=OFF -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_ESD=OFF \
  -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_OSS=OFF -DSDL_FUSIONSOUND=OFF -DSDL_DIRECTFB=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_LIBSAMPLERATE=OFF -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_VULKAN=OFF -DSDL_HIDAPI_LIBUSB=OFF
# The mixer with WAVE alone: the game's sounds are WAV files, and each other format brought its decoders'
# libraries (FluidSynth, ModPlug, FLAC, Opus, Vorbis, mpg123 and theirs: about thirty).
build "$work"/SDL2_mixer-* -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
# Text with Debian's FreeType and HarfBuzz, shaped as Debian's SDL_ttf shapes it, so the labels look the same.
build "$work"/SDL2_ttf-* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
rm -rf "$work"
touch "$prefix/.built"
echo "$prefix"
