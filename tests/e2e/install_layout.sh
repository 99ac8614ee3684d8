#!/usr/bin/env bash
# Installs the build into a temporary staging root (DESTDIR) and checks that the program,
# its menu entry, its AppStream metadata and every icon land where freedesktop tools look,
# and that the files name each other consistently.
# Usage: install_layout.sh <cmake> <build dir> <source dir> <bin dir> <data dir> [<config>]
set -euo pipefail

cmake=$1 build_dir=$2 source_dir=$3 bindir=$4 datadir=$5 config=${6:-}
app_id=org.example.Sumflash
prefix=/usr

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stage=$(mktemp -d "${TMPDIR:-/tmp}/sumflash-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT

config_args=()
[ -n "$config" ] && config_args=(--config "$config")
DESTDIR=$stage/root "$cmake" --install "$build_dir" --prefix "$prefix" "${config_args[@]}" \
    >"$stage/install.log" 2>&1 || { cat "$stage/install.log" >&2; fail "cmake --install failed"; }
root=$stage/root$prefix

# Source file, then where it must be installed (relative to the prefix), one pair a line.
expected="res/$app_id.desktop $datadir/applications/$app_id.desktop
res/$app_id.metainfo.xml $datadir/metainfo/$app_id.metainfo.xml"
icons=0
for icon in "$source_dir"/res/icons/hicolor/*/apps/"$app_id".png; do
    [ -e "$icon" ] || continue
    size=$(basename "$(dirname "$(dirname "$icon")")")
    expected+=$'\n'"res/icons/hicolor/$size/apps/$app_id.png $datadir/icons/hicolor/$size/apps/$app_id.png"
    icons=$((icons + 1))
done
[ "$icons" -gt 0 ] || fail "no icons under $source_dir/res/icons/hicolor"

while read -r source installed; do
    [ -f "$root/$installed" ] || fail "$prefix/$installed was not installed"
    cmp -s "$source_dir/$source" "$root/$installed" ||
        fail "$prefix/$installed differs from $source"
done <<<"$expected"

# The menu entry starts the installed program and shows an installed icon.
desktop=$root/$datadir/applications/$app_id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/$bindir/$exec_name" ] || fail "Exec=$exec_name, but $prefix/$bindir/$exec_name is not installed"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon_name" = "$app_id" ] || fail "Icon=$icon_name, but the icons are named $app_id"

# AppStream finds the menu entry through the launchable, and both share the application id.
metainfo=$root/$datadir/metainfo/$app_id.metainfo.xml
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"

echo "installed: $prefix/$bindir/$exec_name, the menu entry, the metainfo and $icons icons"
