# shellcheck shell=bash
# For the round benchmarks: open_trainer <program|exe> <log name> <linux|wine> <code> starts
# the program (the Windows build under Wine), opens the trainer from its window menu and types
# the round code into 题码, ready for Enter; sets `app` (its process) and `trainer` (its
# window). Source it after tests/e2e/x_session.sh (and tests/wine/wine_prefix.sh for Wine).

open_trainer() {
    if [ "$3" = wine ]; then
        start_process "$2" "$wine_launcher" "$1"
        app=$started_pid
        main_up() { [ -n "$(xdotool search --onlyvisible --name '^Sumflash' 2>/dev/null)" ]; }
        poll_until 30 main_up || fail "no window under Wine within 30 s: $(session_log "$2")"
        focus "$(xdotool search --onlyvisible --name '^Sumflash' | head -n 1)"
        xdotool key --clearmodifiers alt+space
        sleep 0.5
        xdotool key Up Up Return # from the first entry Up wraps to About; above it, the trainer
    else
        start_process "$2" "$1"
        app=$started_pid
        poll_until 20 window_or_exit "$app" || fail "no window within 20 s: $(session_log "$2")"
        focus "$(visible_windows_of "$app" | head -n 1)"
        menu_up() { [ "$(visible_windows_of "$app" | wc -l)" -gt 1 ]; }
        xdotool key Menu
        poll_until 5 menu_up || fail "the Menu key opened no window menu"
        xdotool key Down Down Down Down Return # 移动, 关闭, 连加∽连乘, 闪电心算(&F)...
    fi
    trainer_up() { [ -n "$(xdotool search --all --onlyvisible --name '^闪电心算' 2>/dev/null)" ]; }
    poll_until 20 trainer_up || fail "闪电心算 did not open"
    trainer=$(xdotool search --all --onlyvisible --name '^闪电心算' | head -n 1)
    focus "$trainer"
    xdotool key Tab Tab Tab
    xdotool type --delay 20 "$4"
}
