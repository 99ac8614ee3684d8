# shellcheck shell=bash
# A Wine prefix of the run's own, in a temporary folder: made with wineboot, given the font
# substitutes the program's faces need, and removed with everything in it at the end.
# Nothing outside it is touched: Wine gets no menu builder and a home in the same folder (see
# start_wine_prefix). Source it from bash after x_session.sh (whose fail and
# EXIT trap it uses); call start_wine_prefix, then run programs with `wine_run`.
# `wine_dpi` set before start_wine_prefix gives the prefix that display scale (96 when unset),
# as Windows' display settings do, before any program starts.

# The faces the Linux build stands in with (framework/font_substitutes.cpp).
wine_font_substitutes=(
    "宋体=AR PL UMing CN"
    "SimSun=AR PL UMing CN"
    "Arial Black=Lato Black"
    "黑体=WenQuanYi Zen Hei"
    "SimHei=WenQuanYi Zen Hei"
)
# The CJK face the Latin faces link to, as file,face.
wine_cjk_link="uming.ttc,AR PL UMing CN"
wine_linked_faces=("Arial Black" "Lato Black")

find_wine() {
    local candidate
    # Debian keeps wine64 in Wine's own library folder, off PATH.
    for candidate in "${SUMFLASH_WINE:-}" /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            wine_launcher=$candidate
            wine_server=$(dirname "$candidate")/wineserver
            [ -x "$wine_server" ] || wine_server=$(command -v wineserver || true)
            return 0
        fi
    done
    fail "Wine is not installed (no wine64 in /usr/lib/wine or on PATH); tools/install-deps.sh installs wine64"
}

wine_prefix_cleanup() {
    if [ -n "${WINEPREFIX:-}" ] && [ -n "${wine_server:-}" ]; then
        # Ends every program of the prefix, then waits for its server to leave.
        timeout 20 "$wine_server" -k 2>/dev/null || true
        timeout 20 "$wine_server" -w 2>/dev/null || true
    fi
    if [ -n "${wine_work:-}" ]; then rm -rf "$wine_work"; fi
    # Done once; a script may make its next prefix after.
    wine_work=
    unset WINEPREFIX
    local saved
    for saved in ${wine_outer_home[@]+"${wine_outer_home[@]}"}; do
        if [[ $saved == *=* ]]; then export "${saved%%=*}=${saved#*=}"; else unset "$saved"; fi
    done
    wine_outer_home=()
}

# On Windows Alt+Space opens the program's own system menu: before start_x_session, openbox
# gets its default settings without its binding of that key.
leave_alt_space_to_the_program() {
    mkdir -p "$x_session_work/config/openbox"
    sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$x_session_work/config/openbox/rc.xml"
}

# Runs a Windows program in the prefix: wine_run <program.exe> [arguments...]
wine_run() { "$wine_launcher" "$@"; }

start_wine_prefix() {
    find_wine
    wine_work=$(mktemp -d "${TMPDIR:-/tmp}/sumflash-wine.XXXXXX")
    export WINEPREFIX=$wine_work/prefix
    export WINEDEBUG=-all WINEARCH=win64
    # No Mono or Gecko installers: the programs need neither, and nothing is downloaded.
    # No winemenubuilder, which wineboot and every new shortcut start: it mirrors the
    # prefix's Start menu, icons and file types into the user's desktop menus, there to
    # outlive the prefix.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # wineboot links Desktop, Documents and the other user folders to $HOME itself, and Wine
    # writes its data and caches under the XDG homes (or $HOME when they are unset): all of
    # them in the work folder, so what a program or installer saves there goes with it. The
    # user's values come back with wine_prefix_cleanup.
    if [ -z "${wine_outer_home[*]-}" ]; then
        local name
        wine_outer_home=()
        for name in HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME; do
            if [ -n "${!name+set}" ]; then wine_outer_home+=("$name=${!name}"); else wine_outer_home+=("$name"); fi
        done
    fi
    export HOME=$wine_work/home
    export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
    mkdir -p "$HOME"
    if [ -z "${wine_trap_set:-}" ]; then
        local previous_trap
        previous_trap=$(trap -p EXIT | sed "s/^trap -- '\(.*\)' EXIT$/\1/")
        # shellcheck disable=SC2064
        trap "wine_prefix_cleanup; ${previous_trap:-true}" EXIT
        wine_trap_set=1
    fi

    timeout 180 "$wine_launcher" wineboot -i >"$wine_work/wineboot.log" 2>&1 ||
        fail "the Wine prefix could not be made: $(tail -n 5 "$wine_work/wineboot.log")"

    local reg=$wine_work/fonts.reg entry link
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
        for entry in "${wine_font_substitutes[@]}"; do
            printf '"%s"="%s"\r\n' "${entry%%=*}" "${entry#*=}"
        done
        # Windows links its Latin faces to a CJK one for the glyphs they lack, as the answer
        # field's "稍后显示" in Arial Black needs; the stand-in gets the same link.
        printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
        link=$(printf '%s\0\0' "$wine_cjk_link" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//')
        for entry in "${wine_linked_faces[@]}"; do
            printf '"%s"=hex(7):%s\r\n' "$entry" "$link"
        done
        printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n'
        printf '"LogPixels"=dword:%08x\r\n' "${wine_dpi:-96}"
        # A crash fails the test at once instead of waiting on winedbg's dialog until the timeout.
        printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n'
        printf '"ShowCrashDialog"=dword:00000000\r\n'
    } | iconv -f UTF-8 -t UTF-16 >"$reg"
    timeout 60 "$wine_launcher" regedit /S "$reg" >>"$wine_work/wineboot.log" 2>&1 ||
        fail "the font substitutes could not be set in the Wine prefix: $(tail -n 5 "$wine_work/wineboot.log")"
    timeout 60 "$wine_server" -w 2>/dev/null || true
}
