#!/usr/bin/env bash
# Builds the Windows packages, then installs the NSIS installer silently (/S) into a Wine
# prefix of the test's own: the program and the uninstaller land in the install folder, the
# Start menu has its entry, the installed program starts and ends on Esc, and the silent
# uninstaller removes it again. The portable zip holds the same program.
# Usage: installer.sh <cmake> <build directory> <package base name>
set -euo pipefail
cmake=${1:?usage: $0 <cmake> <build directory> <package base name>}
build=${2:?}
base=${3:?}
here=$(dirname "$0")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source=../../wine/wine_prefix.sh
source "$here/../../wine/wine_prefix.sh"

"$cmake" --build "$build" --target package >"$x_session_work/package.log" 2>&1 ||
    fail "the packages could not be built: $(tail -n 20 "$x_session_work/package.log")"
installer=$build/$base.exe
zip=$build/$base.zip
[ -f "$installer" ] || fail "no installer at $installer"
unzip -l "$zip" | grep -q "$base/bin/sumflash.exe" || fail "the zip $zip holds no bin/sumflash.exe"

start_x_session
start_wine_prefix

timeout 120 "$wine_launcher" "$installer" /S >"$x_session_work/install.log" 2>&1 ||
    fail "the silent install failed: $(tail -n 5 "$x_session_work/install.log")"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Sumflash"
[ -f "$folder/bin/sumflash.exe" ] || fail "no program in $folder: $(find "$drive_c" -iname 'sumflash*' | head)"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
entry=$(find "$drive_c" -path '*Start Menu*' -name 'Sumflash.lnk' | head -n 1)
[ -n "$entry" ] || fail "no Start-menu entry Sumflash.lnk"
echo "installed: $folder/bin/sumflash.exe, $folder/Uninstall.exe, ${entry#"$drive_c"/}"

program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
start_process installed "$wine_launcher" "C:\\Program Files\\Sumflash\\bin\\sumflash.exe"
app_pid=$started_pid
poll_until 30 has_program_window || fail "the installed program showed no window: $(session_log installed)"
focus "$(program_window)"
xdotool key Escape
program_gone() { ! has_program_window && not_running "$app_pid"; }
poll_until 10 program_gone || fail "the installed program did not end on Esc"
echo "the installed program started and ended on Esc"

# The uninstaller copies itself away and runs from there, so its result is polled for.
timeout 60 "$wine_launcher" "C:\\Program Files\\Sumflash\\Uninstall.exe" /S >>"$x_session_work/install.log" 2>&1 ||
    fail "the silent uninstall failed"
uninstalled() { [ ! -e "$folder/bin/sumflash.exe" ] && [ ! -e "$folder/Uninstall.exe" ]; }
poll_until 30 uninstalled || fail "the uninstaller left $(find "$folder" | head)"
echo "the uninstaller removed the program"
