# shellcheck shell=bash disable=SC2154 # the variables below are the sourcing script's
# Capturing a state of the running program and checking it, for screen_states.sh. A capture
# reads the window's controls over AT-SPI (screen_places.py), grabs its client area, makes
# Qt paint it again from scratch (screen_repaint.py, seen done in Qt's painting log) and
# grabs it again. The checks run once every state is captured (screen_check.py): the
# places; the ink outside the controls against the window's ground, which is each pixel's
# most common value over the window's states at that size where no control covers it (Qt's
# controls are not X windows, so they cannot be moved aside to show it); the grab against
# the one after the repaint; and the grab against its reference in references/linux. The
# focused field's blinking text cursor is allowed for in the last two.
# Set before use: here, program_log (the program's log, with Qt's painting log on), app_pid,
# layout, dpi, scale, diff_dir and references.

check_tool=$here/screen_check.py
python=/usr/bin/python3
grab_tolerance=2       # the same program on the same screen paints the same pixels
reference_tolerance=32 # the pinned fonts' antialiasing, within a channel
states=()
failures=()

check() { "$python" -B "$check_tool" "$@"; }

# grab <window> <png>: the window's client area. import waits for ever on a window gone.
grab() {
    timeout 10 import -window "$1" "$2" || fail "no grab of window $1 ($2)"
}

# repaint <window>: the program paints the window from scratch, as Qt's log shows.
repaint() {
    "$python" -B "$here/screen_repaint.py" "$1" --scale "$scale" --log "$program_log" || fail "no repaint of window $1"
}

# read_places <prefix> <window> <dialog or -> [screen_places options]: the window's places and texts.
read_places() {
    local prefix=$1 window=$2 dialog=$3
    shift 3
    local named=()
    [ "$dialog" = - ] || named=(--layout "$layout" --ids "$x_session_ids" --dialog "$dialog")
    "$python" -B "$here/screen_places.py" "$app_pid" "$window" "$prefix" "${named[@]}" "$@"
}

# capture <state> <group> <window> <dialog or -> [--until NAME=TEXT|NAME~REGEX] [--live NAME]...
#         [--mask NAME]...
# Captures a state. The group names the windows whose grabs share one ground: one window at
# one size. A live control changes with the clock (a countdown): it is left out of the
# repaint check and masked in the reference; a masked one only in the reference. Every other
# control must read the same before the first grab and after the second.
capture() {
    local state=$1 group=$2 window=$3 dialog=$4
    shift 4
    local until=() live=() masked=()
    while [ $# -gt 0 ]; do
        case $1 in
        --until) until=(--until "$2") ;;
        --live) live+=("$2") ;;
        --mask) masked+=("$2") ;;
        *) fail "capture: unknown option $1" ;;
        esac
        shift 2
    done
    local at=$x_session_work/$state name still=()
    for name in "${live[@]}"; do still+=(--live "$name"); done
    read_places "$at.a" "$window" "$dialog" "${until[@]}" "${still[@]}" || fail "$state: the state did not come"
    no_popup "$state"
    grab "$window" "$at.a.png"
    repaint "$window"
    grab "$window" "$at.b.png"
    no_popup "$state"
    read_places "$at.b" "$window" "$dialog" "${still[@]}" || fail "$state: no second reading of the window"
    local changed
    changed=$(diff <(unlive "$at.a.texts" "${live[@]}") <(unlive "$at.b.texts" "${live[@]}") || true)
    [ -z "$changed" ] || fail "$state: the state changed while it was captured: $changed"
    cmp -s "$at.a.places" "$at.b.places" ||
        fail "$state: the controls moved while the state was captured: $(diff "$at.a.places" "$at.b.places")"
    printf '%s\n' "$group" "${live[*]}" "${masked[*]}" >"$at.meta"
    states+=("$state")
    echo "$state: captured ($(wc -l <"$at.a.texts") controls shown)"
}

# A menu or a tooltip (a window no window manager manages) would be in the grab.
no_popup() {
    local popups
    popups=$(unmanaged_windows_of "$app_pid")
    [ -z "$popups" ] || fail "$1: a menu or tooltip is shown over the window: $(xwininfo -id "$(head -n 1 <<<"$popups")" | head -n 2)"
}

# unlive <file> [names...]: the file's lines but those of the named controls.
unlive() {
    local file=$1
    shift
    awk -v skip=" $* " '{split($0, w, /[ \t]/)} index(skip, " " w[1] " ") == 0' "$file"
}

# rect_of <places> <name>: "L,T,R,B" of a control, nothing when it is not shown.
rect_of() { awk -v n="$2" '$1 == n {print $2 "," $3 "," $4 "," $5}' "$1"; }

# The focused text field's rectangle and the text cursor's width in it, for --caret.
caret_of() {
    local prefix=$1 name rect
    name=$(awk -F'\t' '$2 == "text" && $3 == 1 {print $1; exit}' "$prefix.texts")
    [ -n "$name" ] || return 0
    rect=$(rect_of "$prefix.places" "$name")
    [ -z "$rect" ] || echo "--caret $rect,$((2 * scale))"
}

# note_failure <state> <check> <message>: keeps a fault, with the state's grab, places and
# texts beside the diff pictures, and goes on with the other checks.
note_failure() {
    failures+=("$1: $2: $3")
    echo "FAIL: $1: $2: $3" >&2
    mkdir -p "$diff_dir"
    local part
    for part in a.png b.png a.places a.texts; do
        cp "$x_session_work/$1.$part" "$diff_dir/linux-$1-${dpi}dpi.$part"
    done
    [ -z "${group:-}" ] || cp "$x_session_work/ground-$group.png" "$diff_dir/linux-ground-$group-${dpi}dpi.png"
}

# check_states: the four checks on every state captured; fails with all the faults found.
check_states() {
    local state group live masked at out
    declare -A groups=()
    for state in "${states[@]}"; do
        group=$(head -n 1 "$x_session_work/$state.meta")
        groups[$group]+=" $x_session_work/$state.a.png $x_session_work/$state.a.places"
    done
    for group in "${!groups[@]}"; do
        # shellcheck disable=SC2086 # the pairs are words
        check ground "$x_session_work/ground-$group.png" ${groups[$group]} ||
            fail "no ground for the $group window"
    done
    mkdir -p "$references"
    rm -f "$diff_dir"/linux-*-"${dpi}"dpi.* # a former run's
    for state in "${states[@]}"; do
        at=$x_session_work/$state
        { read -r group; read -r live; read -r masked; } <"$at.meta"
        out=$(check places "$at.a.places" 2>&1) || note_failure "$state" places "$out"
        out=$(check ink "$at.a.png" "$x_session_work/ground-$group.png" "$at.a.places" \
            --tolerance "$grab_tolerance" 2>&1) || note_failure "$state" ink "$out"
        # shellcheck disable=SC2086 # the names and the caret option are words
        unlive "$at.a.places" $live >"$at.same.places"
        # shellcheck disable=SC2046 # the caret option is words
        out=$(check same "$at.a.png" "$at.b.png" "$at.same.places" --tolerance "$grab_tolerance" \
            $(caret_of "$at.a") 2>&1) || note_failure "$state" repaint "$out"
        compare_with_reference "$state" "$live $masked"
    done
    [ ${#failures[@]} -eq 0 ] || fail "${#failures[@]} faults in ${#states[@]} states at $dpi dpi (above)"
    echo "all ${#states[@]} states at $dpi dpi pass the four checks"
}

# compare_with_reference <state> <masked names>: the grab against references/linux, or,
# when SUMFLASH_RENEW_REFERENCES=1, the grab made the new reference.
compare_with_reference() {
    local state=$1 at=$x_session_work/$1 name rect masks=() out
    local reference=$references/$state-${dpi}dpi.png
    if [ "${SUMFLASH_RENEW_REFERENCES:-0}" = 1 ]; then
        cp "$at.a.png" "$reference"
        echo "$state: renewed $reference"
        return
    fi
    [ -f "$reference" ] || {
        note_failure "$state" reference "no $reference: tools/renew-screen-references.sh makes it"
        return
    }
    for name in $2; do
        rect=$(rect_of "$at.a.places" "$name")
        [ -z "$rect" ] || masks+=(--mask "$rect")
    done
    # shellcheck disable=SC2046 # the caret option is words
    out=$(check compare "$at.a.png" "$reference" "$diff_dir/linux-$state-${dpi}dpi.diff.png" "${masks[@]}" \
        --tolerance "$reference_tolerance" $(caret_of "$at.a") 2>&1) || note_failure "$state" reference "$out"
}
