#!/usr/bin/env bash
# The Windows program at each display scale under Wine: for a prefix at 96, 144 and 192 dpi
# (set before the program starts, as Windows' display settings are) one run of the program
# checks that the client area has the design's size at that scale, that every settings field
# lies at its place in the template, above the labels painted beneath it, that the picture
# drawn is the sharp one (a crop compared against the double-density art and against the
# single one stretched), that the first question and its sum read right through the
# window's controls, and that the About box opened from the system menu has its size too. The prefix stands AR PL UMing in for 宋体, whose line is taller than
# SimSun's, so the layout must be the design's and not the face's.
# Usage: display_scale.sh <sumflash.exe> <window_probe.exe> <res folder>
set -euo pipefail

program=${1:?usage: $0 <sumflash.exe> <window_probe.exe> <res folder>}
probe=${2:?}
res=${3:?}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source-path=SCRIPTDIR source=../../wine/wine_prefix.sh
source "$here/../../wine/wine_prefix.sh"

require_tools import compare convert identify
for file in "$program" "$probe" "$res/sumflash.rc" "$res/background.bmp" "$res/background@2x.bmp"; do
    [ -f "$file" ] || fail "no $file"
done
# control_rect reads the places from the layout file the build writes from the script.
layout=$(dirname "$program")/res/sumflash_layout.txt
[ -r "$layout" ] || fail "no layout file at $layout"

# The window at 200 % and its frame.
x_session_screen="1600x1200x24"
leave_alt_space_to_the_program
start_x_session

# Pixels at 96 dpi to pixels at `dpi`, rounded as the program rounds.
at_dpi() { echo $((($1 * dpi + 48) / 96)); }

fields=(IDC_MAXVALUE IDC_COUNT IDC_SHOWTIME IDC_ANSWERTIME)
field_ids=(1009 1010 1011 1012)
# The labels' ink starts 12 pixels under the lowest field's foot (tools/artgen/layout.cpp).
lowest_foot=0
for field in "${fields[@]}"; do
    read -r _ top _ height <<<"$(control_rect "$field")"
    [ $((top + height)) -gt "$lowest_foot" ] && lowest_foot=$((top + height))
done
label_ink_top=$((lowest_foot + 12))
# The crop compared: the rows of the painted labels, across the window.
crop_top=$((label_ink_top - 6))
crop_bottom=$((label_ink_top + 30))

texts() { wine_run "$probe" Sumflash "$@" 2>/dev/null | tr -d '\r'; }
answer_is() { [ "$(texts 1000 | sed -n 2p)" = "$1" ]; }
program_window() { xdotool search --onlyvisible --name "^Sumflash" 2>/dev/null | head -n 1; }
has_program_window() { [ -n "$(program_window)" ]; }
program_gone() { ! has_program_window && not_running "$app_pid"; }

# rmse <a> <b>: the root mean square difference of two pictures of one size, 0 to 1.
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }

check_scale() {
    dpi=$1
    local expected_width=$2 expected_height=$3 work=$x_session_work/dpi$1
    mkdir -p "$work"
    wine_dpi=$dpi start_wine_prefix

    start_process "sumflash-$dpi" "$wine_launcher" "$program"
    app_pid=$started_pid
    poll_until 30 has_program_window || fail "$dpi dpi: no window within 30 s: $(session_log "sumflash-$dpi")"

    # The first question, read at once: its display phase lasts 4 s.
    local shown
    shown=$(texts 1001 1002 1003 1004)
    [ "$(sed -n '2,5p' <<<"$shown" | paste -sd' ')" = "14 2 7 13" ] ||
        fail "$dpi dpi: the first question is '$(sed -n '2,5p' <<<"$shown" | paste -sd' ')', expected '14 2 7 13'"

    local places client x y width height
    places=$(wine_run "$probe" --places Sumflash "${field_ids[@]}" 2>/dev/null | tr -d '\r')
    client=$(sed -n 1p <<<"$places")
    read -r _ x y width height <<<"$client"
    [ "$width $height" = "$expected_width $expected_height" ] ||
        fail "$dpi dpi: the client area is ${width} x ${height}, expected ${expected_width} x ${expected_height}"

    local i left top w h actual
    for i in "${!fields[@]}"; do
        read -r left top w h <<<"$(control_rect "${fields[i]}")"
        actual=$(sed -n "$((i + 2))p" <<<"$places" | cut -d' ' -f2-)
        [ "$actual" = "$(at_dpi "$left") $(at_dpi "$top") $(at_dpi $((left + w))) $(at_dpi $((top + h)))" ] ||
            fail "$dpi dpi: ${fields[i]} is at '$actual' (left top right bottom), expected the template's place"
        [ "$(cut -d' ' -f4 <<<"$actual")" -le "$(at_dpi "$label_ink_top")" ] ||
            fail "$dpi dpi: ${fields[i]} ('$actual') reaches into the painted labels from row $(at_dpi "$label_ink_top")"
    done

    # The labels' rows as the window shows them, and as the art has them at this scale: from
    # the double-density picture, and from the single one stretched.
    local top_row rows art_width art_height
    top_row=$(at_dpi "$crop_top")
    rows=$(($(at_dpi "$crop_bottom") - top_row))
    import -window root -crop "${width}x${rows}+${x}+$((y + top_row))" +repage "$work/shown.png"
    read -r art_width art_height <<<"$(identify -format '%w %h' "$res/background.bmp")"
    local size crop="${width}x${rows}+0+${top_row}"
    size="$(at_dpi "$art_width")x$(at_dpi "$art_height")!"
    # -scale averages the pixels each target pixel covers, as the program shrinks.
    convert "$res/background@2x.bmp" -scale "$size" -crop "$crop" +repage "$work/dense.png"
    convert "$res/background.bmp" -filter Triangle -resize "$size" -crop "$crop" +repage "$work/single.png"
    local from_dense from_single
    from_dense=$(rmse "$work/shown.png" "$work/dense.png")
    from_single=$(rmse "$work/shown.png" "$work/single.png")
    echo "$dpi dpi: client ${width} x ${height}; the labels' rows differ by $from_dense from the dense art, by $from_single from the single one stretched"
    if [ "$dpi" -gt 96 ]; then
        awk -v d="$from_dense" -v s="$from_single" 'BEGIN { exit !(d < 0.01 && d * 3 < s) }' ||
            fail "$dpi dpi: the picture drawn is not the double-density one (differences $from_dense from it, $from_single from the single one)"
    else
        awk -v s="$from_single" 'BEGIN { exit !(s < 0.005) }' || fail "96 dpi: the picture drawn is not the art ($from_single)"
    fi

    poll_until 8 answer_is 36 || fail "$dpi dpi: the sum 36 was not revealed; the answer field shows '$(texts 1000 | sed -n 2p)'"
    echo "$dpi dpi: first question 14 2 7 13, revealed 36; the settings fields at their places"

    # The About box from the system menu (Alt+Space, Up to its entry), at the same scale.
    focus "$(program_window)"
    xdotool key --clearmodifiers alt+space
    menu_open() { wine_run "$probe" --menu-open >/dev/null 2>&1; }
    poll_until 10 menu_open || fail "$dpi dpi: Alt+Space opened no system menu"
    xdotool key Up Return
    about_places() { wine_run "$probe" --places "About Sumflash" 2>/dev/null | tr -d '\r'; }
    about_shown() { [ -n "$(about_places)" ]; }
    poll_until 10 about_shown || fail "$dpi dpi: the About box did not open"
    read -r _ _ _ width height <<<"$(about_places)"
    [ "$width $height" = "$4 $5" ] || fail "$dpi dpi: the About box's client area is ${width} x ${height}, expected $4 x $5"
    echo "$dpi dpi: the About box ${width} x ${height}"

    wine_prefix_cleanup
    poll_until 10 not_running "$app_pid" || fail "$dpi dpi: the program outlived its prefix"
}

# dpi, the main window's client area, the About box's (210 x 83 units: 315 x 125 at 96 dpi)
check_scale 96 491 365 315 125
check_scale 144 737 548 473 188
check_scale 192 982 730 630 250
