#!/bin/bash
# Makes the 听心算 clips from recordings instead of espeak-ng: take_voice.sh SRC OUT_DIR
#
# SRC is laid out as make_clips.sh's OUT_DIR is: SRC/slow, SRC/normal, SRC/fast, each with
# <name>.wav for every name in clips.txt. A clip missing from a rate's folder is taken from
# SRC/<name>.wav, so a folder of just <name>.wav files serves all three rates. Any WAV that
# sox reads is converted to what the program plays, 16-bit mono 48 kHz (channels mixed,
# undithered), then trimmed by trim_wav.py; OUT_DIR gets the same files and the same
# speech_clips.rc as make_clips.sh writes. Needs sox (apt-get install sox) and /usr/bin/python3.
# The build runs it when SUMFLASH_VOICE_DIR is set (res/CMakeLists.txt).
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 SRC OUT_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=clip_resources.sh
. "$here/clip_resources.sh"
src=$1 out=$2
[ -d "$src" ] || { echo "$0: $src is not a folder" >&2; exit 1; }
command -v sox >/dev/null || { echo "$0: sox is not installed (apt-get install sox)" >&2; exit 1; }
mapfile -t names < <(clip_names)

# Where each clip comes from, and every one that is missing, before anything is converted.
declare -A source_of
missing=()
for name in "${names[@]}"; do
    lacking=()
    for rate in "${clip_rates[@]}"; do
        if [ -f "$src/$rate/$name.wav" ]; then
            source_of[$rate/$name]=$src/$rate/$name.wav
        elif [ -f "$src/$name.wav" ]; then
            source_of[$rate/$name]=$src/$name.wav
        else
            lacking+=("$rate/$name.wav")
        fi
    done
    # Missing at every rate: the one flat file would have served them all.
    if [ "${#lacking[@]}" -eq "${#clip_rates[@]}" ]; then
        missing+=("$name.wav (or ${lacking[*]})")
    else
        missing+=("${lacking[@]}")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    {
        echo "$0: $src lacks ${#missing[@]} of the clips in clips.txt:"
        printf '    %s\n' "${missing[@]}"
    } >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for rate in "${clip_rates[@]}"; do
    mkdir -p "$out/$rate"
    for name in "${names[@]}"; do
        from=${source_of[$rate/$name]}
        # -G lowers the gain only where the resampler would clip.
        sox -G -R -D "$from" -b 16 -e signed-integer -c 1 "$work/converted.wav" rate -v 48000 ||
            { echo "$0: sox cannot convert $from" >&2; exit 1; }
        /usr/bin/python3 -B "$here/trim_wav.py" "$work/converted.wav" "$out/$rate/$name.wav" 2>"$work/trim.err" ||
            { echo "$0: $from: $(tail -n 1 "$work/trim.err")" >&2; exit 1; }
    done
done
write_clip_resources "$out"
echo "$0: clips in $out from $src at 48000 Hz"
