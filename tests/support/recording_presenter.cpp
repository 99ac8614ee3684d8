/*
 * Keeps message boxes in a list instead of showing them. The constructor makes the object the
 * presenter, Present stores and answers each box, Expect starts a new record, and the destructor
 * gives the place up.
 */
#include "tests/support/recording_presenter.h"

#include <algorithm>
#include <utility>

namespace platform {

RecordingPresenter::RecordingPresenter(Report unexpected) : m_unexpected(unexpected)
{
    SetMessageBoxPresenter(this);
}

RecordingPresenter::~RecordingPresenter()
{
    // Only itself: a recorder made later and still alive keeps its place.
    MessageBoxPresenter* current = SetMessageBoxPresenter(nullptr);
    if (current != this) SetMessageBoxPresenter(current);
}

void RecordingPresenter::Expect(std::vector<std::u16string> texts)
{
    shown.clear();
    m_expected = std::move(texts);
}

int RecordingPresenter::Present(CWnd*, const CString& title, const CString& text, UINT type)
{
    shown.push_back({title, text, type});
    const std::u16string words(text.View());
    // Only the text is compared, and a match is not used up: one announced text covers repeated
    // boxes.
    if (m_unexpected && std::ranges::find(m_expected, words) == m_expected.end()) m_unexpected(words);
    // The low four bits hold the button set: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 0x0F
    // is 4, MB_YESNO.
    return (type & 0x0F) == MB_YESNO ? yesNoAnswer : IDOK;
}

std::vector<std::u16string> RecordingPresenter::Texts() const
{
    std::vector<std::u16string> texts;
    for (const Shown& box : shown) texts.emplace_back(box.text.View());
    return texts;
}

}  // namespace platform
