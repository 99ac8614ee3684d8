#!/usr/bin/env bash
# Builds the Windows packages without a warning, then installs the NSIS installer silently
# (/S) into a Wine prefix of the test's own: the program, its licence and the uninstaller
# land in the install folder, the Start menu has its entry, the installed program starts and
# ends on Esc, and the silent uninstaller removes it again. The installer's licence page shows
# the MIT terms; the portable zip holds the same program and licence.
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
# CMake reads the values CPack is given as its own code: a Windows path written unescaped
# there warns, and may change.
if grep -E "^(CMake|CPack) Warning" "$x_session_work/package.log"; then
    fail "packaging warned: $(grep -E -A 12 "^(CMake|CPack) Warning" "$x_session_work/package.log")"
fi
installer=$build/$base.exe
zip=$build/$base.zip
[ -f "$installer" ] || fail "no installer at $installer"
licence_page=$(sed -n 's/^ *!insertmacro MUI_PAGE_LICENSE "\(.*\)"/\1/p' "$build"/_CPack_Packages/*/NSIS/project.nsi)
grep -q "^Permission is hereby granted" "$licence_page" 2>/dev/null ||
    fail "the installer's licence page shows no MIT terms: ${licence_page:-none}"
unzip -l "$zip" | grep -q "$base/bin/sumflash.exe" || fail "the zip $zip holds no bin/sumflash.exe"
unzip -l "$zip" | grep -q "$base/LICENSE.txt" || fail "the zip $zip holds no LICENSE.txt"

start_x_session
start_wine_prefix

timeout 120 "$wine_launcher" "$installer" /S >"$x_session_work/install.log" 2>&1 ||
    fail "the silent install failed: $(tail -n 5 "$x_session_work/install.log")"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Sumflash"
[ -f "$folder/bin/sumflash.exe" ] || fail "no program in $folder: $(find "$drive_c" -iname 'sumflash*' | head)"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
[ -f "$folder/LICENSE.txt" ] || fail "no LICENSE.txt in $folder"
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
