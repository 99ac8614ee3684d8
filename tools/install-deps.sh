#!/usr/bin/env bash
# Installs what building, running and testing Sumflash need, from Debian's or Ubuntu's
# packages; does nothing when everything is already there.
set -euo pipefail

packages=(
    # build
    cmake g++ make qt6-base-dev
    # running: Qt's X11 platform plugin
    qt6-qpa-plugins
    # the faces the font substitution table stands in with (ui/platform/font_substitutes.cpp)
    fonts-lato fonts-dejavu-core fonts-arphic-uming fonts-wqy-zenhei
    # the end-to-end test: a virtual screen, a small window manager, key presses, window queries
    # and window-manager requests
    xvfb openbox xdotool x11-utils wmctrl
    # the desktop-integration checks: the validators of the menu entry and the AppStream metadata
    desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
