#!/usr/bin/env bash
# Builds the Windows packages without a warning, then, in a Wine prefix of the test's own,
# shows the installer's welcome page and the next page's header, whose pictures must be the
# program's own art, and leaves it; then installs silently (/S): the program (at the top of
# its folder, as Windows programs are laid out), its licence and the uninstaller land in the
# install folder, and the Start menu has its entry, which starts the installed program. While
# it runs the uninstaller removes nothing: silent, it fails with error level 2; shown, it says
# Sumflash is running and asks for it to be closed, again on Retry, and stops on Cancel. The
# program still works and ends on Esc; then the silent uninstaller removes the folder and the
# entry, leaving nothing of it or of the prefix in the user's desktop menus, icons, file types
# or home. The installer's licence page shows the MIT terms; the portable zip holds the same
# program and licence.
# Usage: installer.sh <cmake> <build directory> <package base name> <window_probe.exe> <res folder>
set -euo pipefail
cmake=${1:?usage: $0 <cmake> <build directory> <package base name> <window_probe.exe> <res folder>}
build=${2:?}
base=${3:?}
probe=${4:?}
res=${5:?}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source-path=SCRIPTDIR source=../../wine/wine_prefix.sh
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
# Listed once: grep -q would stop reading early and fail the pipe under pipefail.
zip_listing=$(unzip -l "$zip")
grep -q " $base/sumflash.exe$" <<<"$zip_listing" || fail "the zip $zip holds no sumflash.exe at its top: $zip_listing"
! grep -q "/bin/" <<<"$zip_listing" || fail "the zip $zip has a bin folder: $zip_listing"
grep -q "$base/LICENSE.txt" <<<"$zip_listing" || fail "the zip $zip holds no LICENSE.txt"

require_tools import compare convert
start_x_session
# The user's home as it was: the prefix's Start-menu entry and file types must not reach its
# desktop menus. Other runs may write there meanwhile, so only entries named for Sumflash or
# naming this run's prefix count, changed since the stamp.
user_home=$HOME
home_stamp=$x_session_work/home-stamp
touch "$home_stamp"
start_wine_prefix
prefix=$WINEPREFIX
left_in_home() {
    local place places=() ours=(-cnewer "$home_stamp" '(' -iname '*sumflash*' -o -lname "$prefix*" -o
        -type f -exec grep -qF "$prefix" '{}' ';' ')' -print)
    for place in .local/share/applications .local/share/icons .local/share/mime \
        .local/share/desktop-directories .config/menus; do
        [ -d "$user_home/$place" ] && places+=("$user_home/$place")
    done
    {
        find "$user_home" -maxdepth 2 "${ours[@]}"
        [ ${#places[@]} -eq 0 ] || find "${places[@]}" "${ours[@]}"
    } 2>/dev/null | sort -u
}

# The installer's pictures as its window shows them, each against the art stretched to the
# place NSIS gives it (the art's own size when the page's font has the design's metrics).
pictures() { wine_run "$probe" --pictures Sumflash 2>/dev/null | tr -d '\r'; }
has_pictures() { [ -n "$(pictures)" ]; }
# shown_is <art.bmp> <what>: some picture of the window is the art.
shown_is() {
    local rect left top right bottom n=0 difference
    while read -r rect; do
        read -r left top right bottom <<<"$rect"
        n=$((n + 1))
        import -window root -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$x_session_work/shown$n.png"
        convert "$1" -filter Triangle -resize "$((right - left))x$((bottom - top))!" "$x_session_work/art$n.png"
        difference=$({ compare -metric RMSE "$x_session_work/shown$n.png" "$x_session_work/art$n.png" null: 2>&1 || true; } |
            sed -n 's/.*(\(.*\)).*/\1/p')
        if awk -v d="$difference" 'BEGIN { exit !(d < 0.03) }'; then
            echo "the installer's $2 is the program's own ($((right - left)) x $((bottom - top)), differing by $difference)"
            return 0
        fi
    done <<<"$(pictures)"
    return 1
}
start_process face "$wine_launcher" "$installer"
face_pid=$started_pid
poll_until 30 has_pictures || fail "the installer showed no picture: $(session_log face)"
poll_until 10 shown_is "$res/installer/welcome.bmp" "welcome picture" ||
    fail "the installer's welcome page does not show res/installer/welcome.bmp (pictures at: $(pictures | paste -sd,))"
installer_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
focus "$(installer_window)"
xdotool key Return
poll_until 10 shown_is "$res/installer/header.bmp" "header picture" ||
    fail "the installer's next page does not show res/installer/header.bmp in its header (pictures at: $(pictures | paste -sd,))"
# Esc asks whether to leave, in a box of the same title; Enter is its Yes.
leave_asked() { [ "$(xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | wc -l)" -gt 1 ]; }
xdotool key Escape
poll_until 10 leave_asked || fail "Esc on the installer asked nothing"
xdotool key Return
poll_until 20 not_running "$face_pid" || fail "the installer did not end on Esc and Yes"

timeout 120 "$wine_launcher" "$installer" /S >"$x_session_work/install.log" 2>&1 ||
    fail "the silent install failed: $(tail -n 5 "$x_session_work/install.log")"
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Sumflash"
[ -f "$folder/sumflash.exe" ] || fail "no sumflash.exe at the top of $folder: $(find "$drive_c" -iname 'sumflash*' | head)"
[ ! -e "$folder/bin" ] || fail "the install folder has a bin folder: $(find "$folder")"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
[ -f "$folder/LICENSE.txt" ] || fail "no LICENSE.txt in $folder"
entry=$(find "$drive_c" -path '*Start Menu*' -name 'Sumflash.lnk' | head -n 1)
[ -n "$entry" ] || fail "no Start-menu entry Sumflash.lnk"
# The link holds its target's path as Windows resolved it (read whole, as for the zip).
link_strings=$(strings -a "$entry")
grep -qxF 'C:\Program Files\Sumflash\sumflash.exe' <<<"$link_strings" ||
    fail "the Start-menu entry does not lead to C:\\Program Files\\Sumflash\\sumflash.exe: $(paste -sd' ' <<<"$link_strings")"
echo "installed: $folder/sumflash.exe, $folder/Uninstall.exe, ${entry#"$drive_c"/}"

# The program's own window, not the installer's or the uninstaller's, whose titles also
# begin with "Sumflash".
program_window() { xdotool search --onlyvisible --name "^$main_title_start" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
# Started from its Start-menu entry, as Wine's desktop entries do: start.exe hands the link
# to the shell and returns, so the program is known by its window's process.
timeout 30 "$wine_launcher" start /unix "$entry" >"$x_session_work/start.log" 2>&1 ||
    fail "the Start-menu entry could not be started: $(cat "$x_session_work/start.log")"
poll_until 30 has_program_window || fail "the Start-menu entry showed no program window"
app_pid=$(xdotool getwindowpid "$(program_window)") || fail "the program's window names no process"
echo "the Start-menu entry started the installed program"

# While it runs: the uninstaller in place (_?=, as the installer runs an older version's, so
# its error level is its own; the folder's short name, as the value must not be quoted).
short_folder=$(wine_run winepath -s 'C:\Program Files\Sumflash' 2>/dev/null | tr -d '\r')
if [ -z "$short_folder" ] || [[ $short_folder == *" "* ]]; then
    fail "no short name for the install folder: $short_folder"
fi
uninstaller_in_place=("$wine_launcher" 'C:\Program Files\Sumflash\Uninstall.exe')
all_installed() { [ -f "$folder/sumflash.exe" ] && [ -f "$folder/LICENSE.txt" ] && [ -f "$folder/Uninstall.exe" ] && [ -f "$entry" ]; }
status=0
timeout 60 "${uninstaller_in_place[@]}" /S "_?=$short_folder" >>"$x_session_work/install.log" 2>&1 || status=$?
[ "$status" -ne 124 ] || fail "the silent uninstaller hung while Sumflash ran"
[ "$status" -eq 2 ] || fail "the silent uninstaller ended with $status while Sumflash ran, not 2"
all_installed || fail "the silent uninstaller removed files while Sumflash ran: $(find "$folder")"
echo "the silent uninstaller failed (error level 2) while Sumflash ran, and removed nothing"

# Shown, it asks, in a box of its own caption, after the confirmation page (Enter: Uninstall).
uninstaller_windows() { xdotool search --onlyvisible --name '^Sumflash Uninstall' 2>/dev/null || true; }
# uninstaller_text <control id>: the text of a control of its frontmost window (65535: a
# message box's text).
uninstaller_text() { wine_run "$probe" 'Sumflash Uninstall' "$1" 2>/dev/null | tr -d '\r' | sed -n 2p; }
asked_to_close() { [[ $(uninstaller_text 65535) == *"Sumflash is running"* ]]; }
# new_box <window...>: a shown box other than the uninstaller's window and those given.
new_box() { box=$(uninstaller_windows | grep -vxF -e "$uninstaller" "${@/#/-e}" | head -n 1) && [ -n "$box" ]; }
start_process uninstall "${uninstaller_in_place[@]}" "_?=$short_folder"
uninstall_pid=$started_pid
has_uninstaller_window() { uninstaller=$(uninstaller_windows | head -n 1) && [ -n "$uninstaller" ]; }
poll_until 30 has_uninstaller_window || fail "the uninstaller showed no window: $(session_log uninstall)"
focus "$uninstaller"
xdotool key Return
poll_until 20 new_box || fail "the uninstaller showed no box"
poll_until 10 asked_to_close || fail "the uninstaller's box does not ask to close Sumflash: $(uninstaller_text 65535)"
echo "the uninstaller asks: $(uninstaller_text 65535)"
# Retry (the box's default) while the program still runs asks again, in a new box.
first_box=$box
focus "$box"
xdotool key Return
poll_until 20 new_box "$first_box" || fail "Retry while Sumflash ran did not ask again"
poll_until 10 asked_to_close || fail "the box after Retry does not ask to close Sumflash: $(uninstaller_text 65535)"
all_installed || fail "Retry while Sumflash ran removed files: $(find "$folder")"
# Cancel: the uninstall stops, as its page's header says (its subtitle, control 1038), and
# Enter closes its window.
focus "$box"
xdotool key Escape
aborted() { [[ $(uninstaller_text 1038) == *"not completed"* ]]; }
poll_until 20 aborted || fail "Cancel did not stop the uninstall"
focus "$uninstaller"
xdotool key Return
poll_until 20 not_running "$uninstall_pid" || fail "the stopped uninstaller did not close on Enter"
status=0
wait "$uninstall_pid" || status=$?
[ "$status" -eq 2 ] || fail "the stopped uninstaller ended with $status, not 2"
all_installed || fail "the stopped uninstaller removed files: $(find "$folder")"
echo "shown, it asked to close Sumflash, again on Retry, and stopped on Cancel, removing nothing"

if ! has_program_window || not_running "$app_pid"; then fail "the program did not outlive the uninstaller"; fi
focus "$(program_window)"
xdotool key Escape
program_gone() { ! has_program_window && not_running "$app_pid"; }
poll_until 10 program_gone || fail "the installed program did not end on Esc"
echo "the installed program still ran and ended on Esc"

# The uninstaller copies itself away and runs from there, so its result is polled for.
timeout 60 "$wine_launcher" "C:\\Program Files\\Sumflash\\Uninstall.exe" /S >>"$x_session_work/install.log" 2>&1 ||
    fail "the silent uninstall failed"
uninstalled() { [ ! -e "$folder" ] && [ ! -e "$entry" ] && [ ! -e "$(dirname "$entry")" ]; }
poll_until 30 uninstalled || fail "the uninstaller left $(find "$folder" "$entry" "$(dirname "$entry")" 2>/dev/null | head)"
echo "the uninstaller removed the install folder and the Start-menu entry"
# What Wine starts on its own, as for a new shortcut, ends with the prefix's server.
timeout 30 "$wine_server" -w 2>/dev/null || true
left=$(left_in_home)
[ -z "$left" ] || fail "the run left in $user_home: $(paste -sd, <<<"$left")"
echo "nothing of Sumflash or of the prefix in $user_home"
