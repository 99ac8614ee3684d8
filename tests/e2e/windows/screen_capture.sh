# shellcheck shell=bash disable=SC2154 # x_session_work and the capture_ settings are the caller's
# One state of a Windows program's window under Wine, seen from outside and checked: source it
# after x_session.sh and wine_prefix.sh, set the variables below, then call check_state for
# each state. The probe (window_probe.exe --visible) gives the shown controls' rectangles,
# their texts, the focus and the caret; the grabs are the client area cut from the X screen.
# The four checks of a state, each by tests/e2e/screen_check.py:
#   places: no two shown controls overlap, each inside the client area (a group box counts
#           as its four edges, the frame it draws, not the area it encloses);
#   ink:    outside every control the grab is the window's ground, grabbed with the
#           controls moved out of the client area (window_probe --away; moving, unlike
#           hiding, leaves the focus alone), then moved back;
#   same:   every control looks as after a full repaint (window_probe --repaint:
#           RedrawWindow with erase, all children, at once), so a changed text shows alone;
#   reference: the grab matches <state>-<dpi>.png under $capture_references, but for the
#           masked controls; with SUMFLASH_RENEW_REFERENCES=1 the grab becomes the reference.
# A tooltip over the window is a fault too: it hides what is under it.
# A fault is noted in capture_faults and the walk goes on; the pictures of a failed check go
# to $capture_artifacts (the caller's choice: $SUMFLASH_ARTIFACTS, else the build's
# screen-diffs/), named windows-<dpi>-<state>-*.png.
#
# Set before use: capture_probe (window_probe.exe), capture_check (screen_check.py),
# capture_references, capture_artifacts, capture_dpi, capture_ids (resource.h).

capture_faults=()
capture_tolerance=8         # the same picture painted twice: only the caret's blink may differ
capture_reference_tolerance=24 # a reference from another run on the pinned fonts
capture_reference_pixels=16
capture_work=$x_session_work/capture
mkdir -p "$capture_work"

probe() { wine_run "$capture_probe" "$@" 2>/dev/null | tr -d '\r'; }

# look <title start> <file>: the window's client area, shown controls, focus and caret.
look() {
    probe --visible "$1" >"$2" || true
    grep -q '^client ' "$2"
}

# look_text <look file> <control id>: the control's text as the look read it.
look_text() { awk -v id="$2" '$1 == "control" && $2 == id { for (i = 0; i < 8; i++) sub(/^[^ ]* /, ""); print; exit }' "$1"; }
# look_has <look file> <control id>: the control is shown.
look_has() { awk -v id="$2" '$1 == "control" && $2 == id { found = 1 } END { exit !found }' "$1"; }

declare -A capture_names=()
while read -r name value; do
    [ -n "${capture_names[$value]:-}" ] || capture_names[$value]=$name
done < <(awk '$1 == "#define" && $2 ~ /^IDC_/ { print $2, $3 }' "$capture_ids")

# places_of <look file>: the places file screen_check.py reads, "client W H" and one
# "NAME L T R B" a control.
places_of() {
    local kind id class style l t r b text name edge side
    declare -A seen=()
    while read -r kind id class style l t r b text; do
        case $kind in
        client) echo "client $style $l" ;; # client X Y W H
        control)
            name=${capture_names[$id]:-$class$id}
            [ -z "${seen[$name]:-}" ] || name+="_$((seen[$name] + 1))"
            seen[$name]=$((${seen[$name]:-0} + 1))
            if [ "$class" = Button ] && (((0x$style & 0xF) == 7)); then
                # A group box draws a frame round its fields and its caption in the top edge.
                edge=$(((12 * capture_dpi + 95) / 96)) side=$(((2 * capture_dpi + 95) / 96))
                echo "$name.top $l $t $r $((t + edge))"
                echo "$name.left $l $((t + edge)) $((l + side)) $((b - side))"
                echo "$name.right $((r - side)) $((t + edge)) $r $((b - side))"
                echo "$name.bottom $l $((b - side)) $r $b"
            else
                echo "$name $l $t $r $b"
            fi
            ;;
        esac
    done <"$1"
}

# rect_of <look file> <control id>: "L,T,R,B" of a shown control, for a mask.
rect_of() { awk -v id="$2" '$1 == "control" && $2 == id { print $5 "," $6 "," $7 "," $8; exit }' "$1"; }

# grab <look file> <png>: the client area from the screen.
grab() {
    local x y w h
    read -r _ x y w h < <(grep '^client ' "$1")
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# hide_caret <look file>... -- <png>...: the caret's places painted over in the pictures: it
# blinks, and its place is still seen in every picture.
hide_caret() {
    local looks=() draw=() caret
    while [ "$1" != -- ]; do looks+=("$1") && shift; done
    shift
    while read -r caret; do draw+=(-draw "rectangle $caret"); done < <(
        awk '$1 == "caret" { print $2 - 1 "," $3 - 1 " " $4 "," $5 }' "${looks[@]}" | sort -u)
    [ ${#draw[@]} -eq 0 ] || mogrify -fill '#7f7f7f' "${draw[@]}" "$@"
}

# changed_controls <look> <look>: the ids of controls whose place or text differ, or that
# only one of them shows; "client" when the client area moved.
changed_controls() {
    [ "$(grep '^client ' "$1")" = "$(grep '^client ' "$2")" ] || echo client
    sort <(grep '^control ' "$1") <(grep '^control ' "$2") | uniq -u | awk '{ print $2 }' | sort -u
}

capture_fault() {
    echo "FAULT: $1" >&2
    capture_faults+=("$1")
}

# keep <state> <png> <what>: a picture of a failed check where CI keeps it.
keep() {
    mkdir -p "$capture_artifacts"
    cp "$2" "$capture_artifacts/windows-$capture_dpi-$1-$3.png"
}

# look_matches <look file> <condition>...: each condition holds in the look: ID=TEXT (the
# control's text), ID^TEXT (its text starts so), ID~REGEX, +ID (shown), !ID (not shown),
# size=WxH (the client area's).
look_matches() {
    local file=$1 condition text
    shift
    for condition in "$@"; do
        if [[ $condition == size=* ]]; then
            [ "$(awk '$1 == "client" { print $4 "x" $5 }' "$file")" = "${condition#size=}" ] || return 1
        elif [[ $condition =~ ^([+!])(-?[0-9]+)$ ]]; then
            if [ "${BASH_REMATCH[1]}" = + ]; then look_has "$file" "${BASH_REMATCH[2]}" || return 1
            else ! look_has "$file" "${BASH_REMATCH[2]}" || return 1; fi
        elif [[ $condition =~ ^(-?[0-9]+)([=^~])(.*)$ ]]; then
            look_has "$file" "${BASH_REMATCH[1]}" || return 1
            text=$(look_text "$file" "${BASH_REMATCH[1]}")
            case ${BASH_REMATCH[2]} in
            =) [ "$text" = "${BASH_REMATCH[3]}" ] || return 1 ;;
            ^) [[ $text == "${BASH_REMATCH[3]}"* ]] || return 1 ;;
            ~) [[ $text =~ ${BASH_REMATCH[3]} ]] || return 1 ;;
            esac
        else
            fail "look_matches: no such condition '$condition'"
        fi
    done
}

# seen <title start> <look file> <condition>...: the window is shown and the conditions hold.
seen() {
    local title=$1 file=$2
    shift 2
    look "$title" "$file" && look_matches "$file" "$@"
}

# wait_for <seconds> <title start> <condition>...
wait_for() {
    local seconds=$1 title=$2
    shift 2
    poll_until "$seconds" seen "$title" "$capture_work/wait.look" "$@" ||
        fail "after ${seconds}s '$title' does not show $*: $(grep -v '^client ' "$capture_work/wait.look" 2>/dev/null | paste -sd'|')"
}

# tip_over <state> <look file>: a tooltip over the window is a fault of the state (noted once,
# in the caller's $tipped). Fails when the look shows none.
tip_over() {
    local tip
    tip=$(sed -n 's/^tip //p' "$2" | head -n 1)
    [ -n "$tip" ] || return 1
    [ -n "$tipped" ] || capture_fault "$1: a tooltip covers the window at (left top right bottom, text) $tip"
    tipped=1
}

# seen_untipped <state> <title start> <look file> <condition>...: as seen, and no tooltip
# covers the window (one that does is noted).
seen_untipped() {
    local state=$1
    shift
    look "$1" "$2" && ! tip_over "$state" "$2" && look_matches "$2" "${@:3}"
}

# soon_seen <seconds> <state> <title start> <look file> <condition>...: seen_untipped, looked
# for without a pause, as a state may last a second only.
soon_seen() {
    local until=$(($(now_ms) + $1 * 1000))
    shift
    until seen_untipped "$@"; do
        [ "$(now_ms)" -lt "$until" ] || return 1
    done
}

# check_state <state> <title start> [--when CONDITION]... [--volatile ID]... [--mask ID]... [--may-miss]
#   Waits until the window shows the conditions (look_matches; 12 s) and no tooltip over it,
#   then checks its state.
#   A volatile control's text may change meanwhile (a countdown): it is masked in the
#   reference and left out of the repaint check when it changed. Any other change means the
#   state passed before it was seen whole: the state is looked at again when it holds again,
#   up to three times. A masked control holds random numbers: masked in the reference only.
#   A state not seen whole is a fault; with --may-miss it returns 1 instead, for the caller
#   to bring the state back.
check_state() {
    local state=$1 title=$2
    shift 2
    local when=() volatile=() masked=() may_miss=''
    while [ $# -gt 0 ]; do
        case $1 in
        --may-miss)
            may_miss=1
            shift
            continue
            ;;
        --when) when+=("$2") ;;
        --volatile) volatile+=("$2") ;;
        --mask) masked+=("$2") ;;
        *) fail "check_state: unknown option $1" ;;
        esac
        shift 2
    done
    local d=$capture_work/$state attempt patience shows changed id steady='' tipped=''
    mkdir -p "$d"
    for attempt in 1 2 3 4; do
        # A state once missed may come again soon (a term shown twice) or not at all.
        patience=12
        [ "$attempt" = 1 ] || [ -z "$may_miss" ] || patience=3
        if ! soon_seen "$patience" "$state" "$title" "$d/before.look" "${when[@]}"; then
            shows="'$title' shows $(grep -v '^client ' "$d/before.look" 2>/dev/null | paste -sd'|')"
            [ -n "$may_miss" ] && { echo "$state: not reached; $shows"; return 1; }
            capture_fault "$state: not reached (${when[*]}); $shows"
            return 0
        fi
        # What the program painted reaches the X screen once its thread is idle.
        sleep 0.05
        grab "$d/before.look" "$d/grab.png"
        probe --repaint "$title"
        sleep 0.08
        grab "$d/before.look" "$d/repainted.png"
        look "$title" "$d/after.look" || continue
        tip_over "$state" "$d/after.look" && continue
        changed=$(changed_controls "$d/before.look" "$d/after.look")
        for id in "${volatile[@]}"; do changed=$(grep -vx -- "$id" <<<"$changed" || true); done
        if [ -z "$changed" ]; then
            steady=1
            break
        fi
        echo "$state: seen again, as $(paste -sd' ' <<<"$changed") changed while it was grabbed (attempt $attempt)"
    done
    if [ -z "$steady" ]; then
        [ -n "$may_miss" ] && return 1
        capture_fault "$state: never seen whole: it kept changing while it was grabbed"
        return 0
    fi

    hide_caret "$d/before.look" "$d/after.look" -- "$d/grab.png" "$d/repainted.png"
    places_of "$d/before.look" >"$d/places.txt"
    # The repaint check leaves out what changed by itself meanwhile.
    awk -v moved=" $(changed_controls "$d/before.look" "$d/after.look" | paste -sd' ') " \
        '$1 != "control" || index(moved, " " $2 " ") == 0' "$d/before.look" >"$d/steady.look"
    places_of "$d/steady.look" >"$d/steady.txt"

    local message
    if ! message=$(python3 -B "$capture_check" places "$d/places.txt" 2>&1); then
        capture_fault "$state: $message"
        keep "$state" "$d/grab.png" grab
    fi
    if ! message=$(python3 -B "$capture_check" same "$d/grab.png" "$d/repainted.png" "$d/steady.txt" \
        --tolerance "$capture_tolerance" 2>&1); then
        capture_fault "$state: $message"
        keep "$state" "$d/grab.png" grab
        keep "$state" "$d/repainted.png" repainted
    fi

    # The ground: the controls out of the client area, the window painting only itself.
    probe --away "$title"
    sleep 0.25
    grab "$d/before.look" "$d/ground.png"
    probe --back "$title"
    sleep 0.2
    if ! message=$(python3 -B "$capture_check" ink "$d/grab.png" "$d/ground.png" "$d/places.txt" \
        --tolerance "$capture_tolerance" 2>&1); then
        capture_fault "$state: $message"
        keep "$state" "$d/grab.png" grab
        keep "$state" "$d/ground.png" ground
    fi

    local reference=$capture_references/$state-$capture_dpi.png masks=() rect
    for id in "${volatile[@]}" "${masked[@]}"; do
        rect=$(rect_of "$d/before.look" "$id")
        [ -z "$rect" ] || masks+=(--mask "$rect")
    done
    if [ "${SUMFLASH_RENEW_REFERENCES:-0}" = 1 ]; then
        mkdir -p "$capture_references"
        # Small in the tree: the same pixels, packed as tightly as PNG allows.
        convert "$d/grab.png" -define png:compression-level=9 "$reference"
        echo "$state: renewed $reference"
    elif [ ! -f "$reference" ]; then
        capture_fault "$state: no reference $reference (tools/renew-screen-references.sh makes it)"
        keep "$state" "$d/grab.png" grab
    elif ! message=$(python3 -B "$capture_check" compare "$d/grab.png" "$reference" \
        "$capture_artifacts/windows-$capture_dpi-$state-diff.png" "${masks[@]}" \
        --tolerance "$capture_reference_tolerance" --max-pixels "$capture_reference_pixels" 2>&1); then
        capture_fault "$state: $message"
        keep "$state" "$d/grab.png" grab
    fi
    echo "$state: checked ($(grep -c '^control ' "$d/before.look") controls shown)"
}

# The faults noted, if any, fail the script.
capture_report() {
    [ ${#capture_faults[@]} -eq 0 ] && return 0
    printf 'FAIL: %s\n' "${capture_faults[@]}" >&2
    exit 1
}
