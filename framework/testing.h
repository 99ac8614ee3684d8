// Hooks for tests only: the program never calls these. They put time, message boxes and
// resources in a test's hands and let it look at state the program's API keeps private.
#pragma once

#include "framework/cstring.h"
#include "framework/resource_bundle.h"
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

// --- Message boxes -------------------------------------------------------------------
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box modally and returns the button chosen (IDOK).
    virtual int Present(CWnd* owner, const CString& title, const CString& text, UINT type) = 0;
};

// Replaces the real message box; null restores it.
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);

// The one recorder of message boxes for tests: while it lives it is the presenter, keeps
// every box that would have been shown and answers OK at once. Given a report, it also
// reports each box whose text the test did not announce with Expect, where it was shown.
class RecordingPresenter : public MessageBoxPresenter {
public:
    struct Shown {
        CString title;
        CString text;
        UINT type;
    };
    using Report = void (*)(const std::u16string& text);

    explicit RecordingPresenter(Report unexpected = nullptr);
    ~RecordingPresenter() override;
    RecordingPresenter(const RecordingPresenter&) = delete;
    RecordingPresenter& operator=(const RecordingPresenter&) = delete;

    // Forgets the boxes shown so far; from here boxes with these texts only are expected.
    void Expect(std::vector<std::u16string> texts = {});
    int Present(CWnd* owner, const CString& title, const CString& text, UINT type) override;
    // The texts of the boxes shown so far, in order.
    std::vector<std::u16string> Texts() const;

    std::vector<Shown> shown;

private:
    Report m_unexpected;
    std::vector<std::u16string> m_expected;
};

// --- Resources and state -------------------------------------------------------------
// Makes `bundle` the resource tables, which the Qt backend reads (the Windows backend reads
// the test program's own, windres-built resources); it must outlive every window.
void InstallResources(const ResourceBundle& bundle);

// Modeless dialogs: the code EndDialog last gave, or 0.
int GetEndCode(const CDialog& dialog);

// How many CString objects share this one's buffer (0 for an empty string without one).
long UseCount(const CString& text);

}  // namespace platform
