// The one recorder of message boxes for the tests, on both backends.
#pragma once

#include "framework/cstring.h"
#include "framework/testing.h"
#include "framework/wintypes.h"

#include <string>
#include <vector>

namespace platform {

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
    int yesNoAnswer = IDYES;  // what a question box is answered

private:
    Report m_unexpected;
    std::vector<std::u16string> m_expected;
};

}  // namespace platform
