# Sourced by make_clips.sh and take_voice.sh: the clips' names and rates, and the resource
# list both write, so that either voice gives the program the same resource ids.
#
# clip_names: the names of clips.txt in its order (listen::Clips()'s).
# write_clip_resources OUT_DIR: OUT_DIR/speech_clips.rc, one "<id> WAVE "<rate>/<name>.wav""
# a clip, clip k of rate r (0 slow, 1 normal, 2 fast) as IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * r + k,
# the two numbers read from res/resource.h, where the program reads them.

speech_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
clip_rates=(slow normal fast)  # in their ids' order

clip_names() {
    local name _
    while read -r name _; do
        case $name in ''|'#'*) continue ;; esac
        echo "$name"
    done < "$speech_here/clips.txt"
}

resource_number() {
    local value
    value=$(sed -n "s/^#define[[:space:]]\{1,\}$1[[:space:]]\{1,\}\([0-9]\{1,\}\).*/\1/p" "$speech_here/../../res/resource.h")
    [ -n "$value" ] || { echo "$0: res/resource.h defines no $1" >&2; return 1; }
    echo "$value"
}

write_clip_resources() {
    local out=$1 first step names r k
    first=$(resource_number IDW_FIRST_CLIP) step=$(resource_number IDW_CLIP_RATE_STEP)
    mapfile -t names < <(clip_names)
    if [ "${#names[@]}" -gt "$step" ]; then
        echo "$0: clips.txt has ${#names[@]} clips, more than IDW_CLIP_RATE_STEP ($step) ids a rate" >&2
        return 1
    fi
    {
        echo "// Made by tools/speechgen from clips.txt: clip k at rate r (slow, normal, fast) is"
        echo "// WAVE resource IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * r + k (res/resource.h)."
        for r in "${!clip_rates[@]}"; do
            for k in "${!names[@]}"; do
                printf '%d WAVE "%s/%s.wav"\n' $((first + step * r + k)) "${clip_rates[r]}" "${names[k]}"
            done
        done
    } > "$out/speech_clips.rc"
}
