#!/bin/bash
# Makes the 听心算 speech clips: tools/speechgen/make_clips.sh OUT_DIR
#
# One WAV per clip of clips.txt (the names listen::Clips() plays), said by espeak-ng's
# Mandarin voice from tone-numbered pinyin, at three speaking rates, one folder each:
# OUT_DIR/slow, OUT_DIR/normal, OUT_DIR/fast. Each clip is 16-bit mono, 48 kHz when sox is
# installed (espeak-ng speaks at 22 050 Hz; sox's best resampler, undithered), else espeak-ng's
# 22 050 Hz as it is; the rate is in each file's header. Silence is trimmed at both ends by
# trim_wav.py, and the cut ends are faded to zero. Needs espeak-ng (apt-get install
# espeak-ng) and /usr/bin/python3; sox optional (apt-get install sox). The same tools and
# the same clips.txt give the same bytes.
#
# OUT_DIR/speech_clips.rc names every clip as a resource by number, "3104 WAVE
# "normal/yi4.wav"" (clip_resources.sh says how), for res/sumflash.rc to include: the build
# runs this script into its speech folder (res/CMakeLists.txt). take_voice.sh makes the same
# folder from recordings instead.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUT_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=clip_resources.sh
. "$here/clip_resources.sh"
out=$1
command -v espeak-ng >/dev/null || { echo "$0: espeak-ng is not installed" >&2; exit 1; }
resample=$(command -v sox || true)

# Words per minute as espeak-ng counts them; a syllable each for our clips.
rates=(slow:120 normal:170 fast:230)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for entry in "${rates[@]}"; do
    folder=${entry%%:*} wpm=${entry#*:}
    mkdir -p "$out/$folder"
    while read -r name pinyin _; do
        case $name in ''|'#'*) continue ;; esac
        # Amplitude (70: room for the resampler's overshoot), pitch, word gap and voice
        # given, so that no default of a later espeak-ng changes the clips unnoticed.
        espeak-ng -v cmn-latn-pinyin -s "$wpm" -a 70 -p 50 -g 0 -w "$work/spoken.wav" "$pinyin"
        if [ -n "$resample" ]; then
            "$resample" -R -D "$work/spoken.wav" -b 16 -c 1 "$work/resampled.wav" rate -v 48000
        else
            cp "$work/spoken.wav" "$work/resampled.wav"
        fi
        /usr/bin/python3 -B "$here/trim_wav.py" "$work/resampled.wav" "$out/$folder/$name.wav"
    done < "$here/clips.txt"
done
write_clip_resources "$out"
echo "$0: clips in $out at $( [ -n "$resample" ] && echo 48000 || echo 22050 ) Hz"
