#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it with lintian and its metadata
# against the metainfo, shows that apt resolves its dependencies (on a fresh machine too,
# pulling in the fonts), installs it with dpkg into a root of its own, checks the files are
# where the desktop looks, starts the menu entry's command under Xvfb, then removes the
# package and checks that nothing is left.
#
# The root of its own, not the machine: the test then runs without root rights, beside
# other test runs, on machines that have Sumflash installed, and leaves the machine's
# packages, caches and dpkg log alone; and "nothing left behind" is exact, as that root
# holds only what the package brought. What the root cannot show, apt's view of the
# dependencies, apt shows by simulation against the machine's own state.
# Usage: deb_package.sh <cpack> <build dir> <source dir> <version> <font depends> <font recommends>
# (the font packages comma-separated, as the build read them from the substitution table)
set -euo pipefail

cpack=$1 build_dir=$2 source_dir=$3 version=$4 font_depends=$5 font_recommends=$6
package=sumflash
app_id=org.example.Sumflash
metainfo_source=$source_dir/res/$app_id.metainfo.xml

# shellcheck source-path=SCRIPTDIR source=../e2e/x_session.sh
source "$source_dir/tests/e2e/x_session.sh"
require_tools dpkg dpkg-deb lintian apt-get desktop-file-validate appstreamcli man
work=$x_session_work

# --- Build -----------------------------------------------------------------------------
# Into a directory of the test's own, so the build tree keeps no package from a test run.
"$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/cpack/"${package}"_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single ${package}_*.deb: $(ls "$work/cpack")"
fi
deb=${debs[0]}
[ "$(basename "$deb")" = "${package}_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package file is $(basename "$deb")"
echo "built $(basename "$deb")"

# --- lintian: no errors, no warnings (infos and pedantic notes are shown) ----------------
lintian_status=0
lintian --display-info --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
# CI runs as root, which lintian mentions each time.
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (above)"
echo "lintian: no errors or warnings"

# --- Metadata ----------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
# The untranslated text of a metainfo element.
metainfo_text() { sed -n "s|.*<$1>\(.*\)</$1>.*|\1|p" "$metainfo_source" | head -n 1; }

[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project's is $version"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
summary=$(metainfo_text summary)
[ "$(field Description | head -n 1)" = "$summary" ] ||
    fail "the description's synopsis is not the metainfo's summary \"$summary\""
# Words in one line, one space apart.
squeeze() { tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The untranslated paragraphs of the program's description (the releases' come after it), each
# followed by Debian's empty-line mark " .", the last one's dropped: the extended description.
paragraphs=$(awk '/<releases>/ { exit } /<description>/ { d = 1 } d && /<p>/ { p = 1; next }
    p && /<\/p>/ { p = 0; print "."; next } p' "$metainfo_source" | squeeze)
paragraphs=${paragraphs% .}
description=$(field Description | sed 1d | squeeze)
[ -n "$paragraphs" ] || fail "no paragraph read from the metainfo's description"
[ "$description" = "$paragraphs" ] ||
    fail "the extended description is not the metainfo's description: $(field Description)"
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo_source")
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage: $(field Homepage), the metainfo's is $homepage"
host=${homepage#https://}
host=${host%%/*}
[[ $(field Maintainer) == *" <"*"@$host>" ]] ||
    fail "Maintainer: $(field Maintainer), not a name and an address at $host"
# The libraries are the binary's own (dpkg-shlibdeps found them). The fonts are the build's
# reading of the substitution table, which test_package_fonts checks against the table.
# has <field> <package>: the field names the package, alone or with a version.
has() { field "$1" | tr ',' '\n' | grep -Eq "^ *$2( |$)"; }
has Depends libqt6widgets6 || fail "Depends has no libqt6widgets6: $(field Depends)"
for p in ${font_depends//,/ }; do has Depends "$p" || fail "Depends has no $p: $(field Depends)"; done
for p in ${font_recommends//,/ } qt6-translations-l10n; do
    has Recommends "$p" || fail "Recommends has no $p: $(field Recommends)"
done

# This version is the metainfo's newest release and the changelog's newest entry.
grep -m 1 '<release ' "$metainfo_source" | grep -q "version=\"$version\"" ||
    fail "the metainfo's newest <release> is not $version"
dpkg-deb -x "$deb" "$work/contents"
changelog_head=$(gzip -dc "$work/contents/usr/share/doc/$package/changelog.gz" | head -n 1)
[[ $changelog_head == "$package ($version) "* ]] || fail "the changelog begins \"$changelog_head\""
echo "metadata: $package $version, $(field Section), from the metainfo"

# --- Dependencies, as apt sees them --------------------------------------------------------
apt-get -s install "$deb" >"$work/apt.log" 2>&1 ||
    fail "apt cannot install the package here: $(cat "$work/apt.log")"
# A fresh machine, as apt would see it with nothing installed and its default of installing
# recommendations (which some images turn off): the fonts come along.
: >"$work/empty-status"
fresh=(apt-get -s -o Dir::State::status="$work/empty-status" -o APT::Install-Recommends=true)
if "${fresh[@]}" install libc6 >/dev/null 2>&1; then
    "${fresh[@]}" install "$deb" >"$work/apt-fresh.log" 2>&1 ||
        fail "apt cannot install the package on a fresh machine: $(cat "$work/apt-fresh.log")"
    for p in $(field Depends | tr -d ',') $(field Recommends | tr -d ','); do
        [[ $p == [a-z]* ]] || continue # a version constraint
        grep -q "^Inst $p " "$work/apt-fresh.log" || fail "apt on a fresh machine would not install $p"
    done
    echo "apt: installs here, and on a fresh machine pulls in every dependency and recommendation"
else
    echo "NOTE: apt has no package lists (apt-get update), so the fresh-machine install was not simulated"
fi

# --- Install into a root of the test's own -----------------------------------------------
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
# The root knows none of the machine's packages: its dependencies were apt's part above.
# Every path is included, also where the machine's dpkg leaves manuals and documents out
# (minimal images do).
dpkg_root=(dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends --path-include='*')
"${dpkg_root[@]}" -i "$deb" >"$work/dpkg-install.log" 2>&1 ||
    fail "dpkg -i failed: $(cat "$work/dpkg-install.log")"
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' "$package")" = "install ok installed" ] ||
    fail "dpkg does not list $package as installed"

# --- Where the desktop looks -----------------------------------------------------------------
usr=$root/usr
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[ -x "$usr/bin/$package" ] || fail "/usr/bin/$package is not installed"
[ -f "$desktop" ] || fail "no menu entry in /usr/share/applications"
desktop-file-validate "$desktop" || fail "the installed menu entry is not valid"
[ -f "$metainfo" ] || fail "no AppStream metainfo in /usr/share/metainfo"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "the installed metainfo is not valid: $(cat "$work/appstream.log")"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo lists no screenshot"

# Every icon in a directory that the hicolor theme lists, at the size that directory says,
# and under the name the menu entry asks for.
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
hicolor_index=/usr/share/icons/hicolor/index.theme
[ -f "$hicolor_index" ] || fail "no $hicolor_index; tools/install-deps.sh installs it"
icons=0
for icon in "$usr"/share/icons/hicolor/*/*/*; do
    [ -e "$icon" ] || continue
    dir=${icon#"$usr/share/icons/hicolor/"}
    dir=${dir%/*}
    [ "$(basename "$icon")" = "$icon_name.png" ] || fail "icon $dir/$(basename "$icon") is not $icon_name.png"
    grep -q "^\[$dir\]" "$hicolor_index" || fail "the hicolor theme has no directory $dir"
    size=${dir%%/*}
    file -b "$icon" | grep -q "PNG image data, ${size/x/ x }," ||
        fail "$dir/$icon_name.png is not a ${size} PNG: $(file -b "$icon")"
    icons=$((icons + 1))
done
[ "$icons" -gt 0 ] || fail "no icons under /usr/share/icons/hicolor"

# man finds the page in the installed tree, in section 6.
page=$(man -M "$usr/share/man" -w 6 "$package" 2>/dev/null) || fail "man finds no $package(6)"
[ "$page" = "$usr/share/man/man6/$package.6.gz" ] || fail "man finds $page"
# Formatted as lintian and man-db do, without a word from groff.
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot format $package(6): $man_warnings"
[ -z "$man_warnings" ] || fail "groff warns on $package(6): $man_warnings"
copyright=$usr/share/doc/$package/copyright
[ -f "$copyright" ] || fail "no /usr/share/doc/$package/copyright"
# The terms of LICENSE, word for word, for every file.
licence_terms=$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | squeeze)
[ -n "$licence_terms" ] || fail "LICENSE holds no MIT terms"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file names no MIT licence"
[ "$(metainfo_text project_license)" = MIT ] || fail "the metainfo's project_license is not MIT"
[[ $(sed -n '/^License: MIT$/,$p' "$copyright" | sed 's/^ \.$//; s/^License: MIT$//' | squeeze) == *"$licence_terms"* ]] ||
    fail "the copyright file does not give LICENSE's terms"
echo "installed: the program, the menu entry, the metainfo, $icons icons, $package(6)"

# --- Start the menu entry's command ----------------------------------------------------------
# The Exec key's words without its field codes, looked up in the installed /usr/bin first.
read -ra words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
exec_words=()
for word in "${words[@]}"; do
    [[ $word == %? ]] || exec_words+=("$word")
done
export PATH=$usr/bin:$PATH
[ "$(command -v "${exec_words[0]}")" = "$usr/bin/$package" ] ||
    fail "the menu entry's Exec=${exec_words[0]} is not the installed /usr/bin/$package"

start_x_session
start_process program "${exec_words[@]}"
program_pid=$started_pid
poll_until 20 window_or_exit "$program_pid" || fail "no window within 20 s: $(session_log program)"
! not_running "$program_pid" || fail "the program ended without a window: $(session_log program)"
window=$(visible_windows_of "$program_pid" | head -n 1)
title=$(xdotool getwindowname "$window")
[[ $title == Sumflash* ]] || fail "the window's title is \"$title\""
timeout 10 xdotool windowactivate --sync "$window" || fail "the window manager did not activate the window"
poll_until 5 focus_is "$window" || fail "the window did not get the keyboard focus"
xdotool key Escape
poll_until 8 not_running "$program_pid" || fail "the program did not end on Esc"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(session_log program)"
echo "started: Exec=${exec_words[*]} showed \"$title\" and ended on Esc"

# --- Remove ------------------------------------------------------------------------------------
"${dpkg_root[@]}" --purge "$package" >"$work/dpkg-purge.log" 2>&1 ||
    fail "dpkg --purge failed: $(cat "$work/dpkg-purge.log")"
left=$(find "$root" -mindepth 1 ! -path "$root/var" ! -path "$root/var/lib" ! -path "$admin" ! -path "$admin/*")
[ -z "$left" ] || fail "left behind after removal: $left"
left=$(find "$admin/info" -name "$package.*")
[ -z "$left" ] || fail "dpkg keeps $left"
dpkg-query --admindir="$admin" -W "$package" >/dev/null 2>&1 && fail "dpkg still knows $package"
echo "removed: nothing left behind"
