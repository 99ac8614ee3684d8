// Window timers. Every timer of every window reads one clock: the steady clock in the
// program, a manual clock in tests (testing.h). Due ticks are delivered one at a time as
// WM_TIMER, ordered by due time, then timer id, then the order the timers were set.
#pragma once

#include "framework/wintypes.h"

namespace platform {

// Starts (or restarts, with the new period) timer `id` of `window`.
void SetWindowTimer(HWND window, UINT_PTR id, UINT periodMs);
// One tick of timer `id` of `window` when TimerClockUs() reaches `dueUs` (at once if it
// has), in place of any timer of that id: for a window that schedules changes to the
// microsecond, as a period in whole milliseconds cannot.
void SetWindowTimerAt(HWND window, UINT_PTR id, long long dueUs);
// Stops it; stopping a timer that is not running is harmless.
bool KillWindowTimer(HWND window, UINT_PTR id);
// The clock the timers read, in microseconds from an arbitrary start.
long long TimerClockUs();
namespace detail {
void RemoveTimers(HWND window);
bool OnManualClock();  // tests' clock: sounds are recorded, not played
}

}  // namespace platform
