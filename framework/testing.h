// Hooks for tests only: the program never calls these. They put time, message boxes and
// resources in a test's hands and let it look at state the program's API keeps private.
#pragma once

#include "framework/cstring.h"
#include "framework/resource_bundle.h"
#include "framework/sound.h"
#include "framework/wintypes.h"

#include <string>
#include <vector>

class CDialog;
class CWnd;

namespace platform {

// --- Time ----------------------------------------------------------------------------
// Switches every timer to a manual clock at 0 ms that only AdvanceClock moves.
void UseManualClock();
// Manual clock: moves time on by `ms`, delivering every tick that falls due on the way.
void AdvanceClock(long long ms);
// Manual clock: moves time on without delivering, as if the program were busy.
void SkipClock(long long ms);
long long ClockNow();
// Puts the timers back on the steady clock, as the program runs, with none set.
void UseSteadyClock();
// How many times the backend has woken the timers so far.
long long WakeUpCount();

// --- Sound ---------------------------------------------------------------------------
// On the manual clock sounds are recorded here instead of played, and heard on time.
struct PlayedSound {
    long long startUs;       // on the timers' clock
    long long dropIfLateUs;  // -1: never dropped
    SoundSamples samples;
};
std::vector<PlayedSound> TakePlayedSounds();  // and forgets them
// Manual clock: the output as missing (with the system's words `why`), or back as working.
void SimulateNoSoundOutput(bool missing, const std::u16string& why);

// --- Message boxes -------------------------------------------------------------------
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box modally and returns the button chosen (IDOK).
    virtual int Present(CWnd* owner, const CString& title, const CString& text, UINT type) = 0;
};

// Replaces the real message box; null restores it. Returns the one it replaced.
MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter);

// --- Resources and state -------------------------------------------------------------
// Makes `bundle` the resource tables, which the Qt backend reads (the Windows backend reads
// the test program's own, windres-built resources); it must outlive every window.
void InstallResources(const ResourceBundle& bundle);

// Modeless dialogs: the code EndDialog last gave, or 0.
int GetEndCode(const CDialog& dialog);

// How many CString objects share this one's buffer (0 for an empty string without one).
long UseCount(const CString& text);

}  // namespace platform
