#!/usr/bin/env bash
# Installs what Sumflash needs from Debian's or Ubuntu's packages; does nothing when
# everything is already there. `run`: building and running; `test` (the default): also testing;
# `bench`: also the benchmarks; `format`: the formatter that .clang-format is written for.
set -euo pipefail

run_packages=(
    # build: Qt 6.4 or later (Debian 12, Ubuntu 24.04)
    cmake g++ make qt6-base-dev
    # the spoken numbers' clips, made at build time (tools/speechgen): the synthesiser and the resampler
    espeak-ng sox
    # the Qt backend's sound out: PulseAudio's client library (PipeWire serves it too)
    libpulse-dev
    # the platform plugins Qt draws its windows with
    qt6-qpa-plugins
    # the faces the font substitution table stands in with (framework/font_substitutes.cpp)
    fonts-lato fonts-dejavu-core fonts-arphic-uming fonts-wqy-zenhei
    # the toolkit's own texts (buttons, edit menu) in the resources' language, and the X
    # client library the Qt backend asks the window manager through
    qt6-translations-l10n libxcb1-dev
)
test_packages=(
    # the end-to-end test: a virtual screen, a small window manager, key presses, window queries
    # and window-manager requests
    xvfb openbox xdotool x11-utils wmctrl
    # the look-and-feel test: grabs of the real window and the pixels counted in them
    imagemagick
    # the sound tests: a sound server of their own with a null sink, recorded from its monitor,
    # and the recordings' analysis
    pulseaudio pulseaudio-utils python3-numpy
    # the screen-state tests: the picture checker's images (PIL)
    python3-pil
    # the screen-reader test: a session bus, AT-SPI's bus and registry, and its Python client
    dbus-x11 at-spi2-core python3-pyatspi
    # the desktop-integration checks: the validators of the menu entry and the AppStream metadata
    desktop-file-utils appstream
    # the Debian package: its library dependencies (dpkg-shlibdeps), its checker, and what its
    # test looks up in it (file types, the manual page, the icon theme's directories)
    dpkg-dev lintian file man-db hicolor-icon-theme
    # the Windows program: the cross-compiler (with windres and objdump), Wine to test it, the
    # installer builder, a reader of the executable's resources, and a look into the zip
    g++-mingw-w64-x86-64-posix wine64 nsis icoutils unzip
    # the reliability checks (docs/reliability.md): the fuzz targets' compiler and libFuzzer,
    # the soak's driver and its pastes, the system-call trace
    clang-14 libclang-rt-14-dev python3 xclip strace
)
# the benchmarks' instruction counts (tools/bench.sh)
bench_packages=(valgrind python3-xlib)
# 19 leaves string literals streamed one after another on their line, as the test tables
# have them; 14, the default clang-format of Debian 12, breaks between them.
format_packages=(clang-format-19)

case "${1:-test}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
    format) packages=("${format_packages[@]}") ;;
    *) echo "usage: $0 [run|test|bench|format]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    # Without a terminal to ask for a password on, sudo must not wait for one.
    if [ -t 0 ]; then sudo=(sudo); else sudo=(sudo -n); fi
fi
if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
    ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "Could not install ${missing[*]}: run as root, or with sudo rights." >&2
    exit 1
fi
