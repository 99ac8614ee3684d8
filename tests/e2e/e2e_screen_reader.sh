#!/usr/bin/env bash
# The program as a screen reader reads it: on a virtual X screen, with a session bus and the
# accessibility bus of AT-SPI, screen_reader.py walks the running program's tree and listens
# to its events (at-spi2-core, python3-pyatspi; tools/install-deps.sh).
# Usage: e2e_screen_reader.sh <sumflash executable> <resource script>
set -euo pipefail

program=${1:?usage: $0 <sumflash executable> <resource script>}
script=${2:?usage: $0 <sumflash executable> <resource script>}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"

launcher=/usr/libexec/at-spi-bus-launcher
require_tools dbus-daemon dbus-send
[ -x "$launcher" ] || fail "no $launcher; tools/install-deps.sh installs at-spi2-core"
[ -x "$program" ] || fail "no executable program at $program"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi; tools/install-deps.sh installs python3-pyatspi"

start_x_session

# A session bus of the test's own, and AT-SPI's bus launcher on it, as a desktop starts them.
bus=$x_session_work/session-bus
start_process session-bus dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus"
poll_until 10 test -S "$bus" || fail "the session bus did not start: $(session_log session-bus)"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
start_process at-spi "$launcher" --launch-immediately
has_accessibility_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
poll_until 10 has_accessibility_bus || fail "AT-SPI's bus did not start: $(session_log at-spi)"

# Qt's bridge joins the bus whether or not a screen reader has said it is there.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_process sumflash "$program"
app_pid=$started_pid
poll_until 20 window_or_exit "$app_pid" || fail "no window within 20 s: $(session_log sumflash)"
! not_running "$app_pid" || fail "the program ended at once: $(session_log sumflash)"

/usr/bin/python3 -B "$here/screen_reader.py" "$app_pid" "$script" ||
    fail "the screen reader's view (program output: $(session_log sumflash))"
