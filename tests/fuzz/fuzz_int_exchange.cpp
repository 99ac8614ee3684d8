// One int field exchanged and checked against limits, on any text: never a crash, and the
// outcome the reading rule gives. A failure shows its message, leaves the member as the rule
// says, gives the field the focus with its whole text selected, and stops the table there.
#include "leading_int_model.h"
#include "fuzz_text.h"

#include "framework/framework.h"
#include "framework/qt/bound_window.h"
#include "framework/testing.h"
#include "tests/support/recording_presenter.h"

#include <QApplication>
#include <QLineEdit>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Drives one real dialog, created once on Qt's offscreen platform and kept for every input, so
// each run first resets the two members, both fields, the focus and the list of shown messages.
// The first byte picks the limits and the rest becomes the field's text. The model reads the text
// that the dialog reports, UpdateData runs the table in DoDataExchange, and the result, members,
// messages and focus are compared with what the model gives. A mismatch aborts the process, which
// libFuzzer records as a crash for that input.
enum : int { IDD_ONE_FIELD = 910,
             IDC_FIELD = 20,
             IDC_NEXT = 21 };
constexpr int kUntouched = -123456;

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER;
const platform::ControlTemplate kControls[] = {
    {platform::ControlKind::Edit, u"", IDC_FIELD, 10, 10, 40, 14, kEdit, 0, 0},
    {platform::ControlKind::Edit, u"", IDC_NEXT, 60, 10, 40, 14, kEdit, 0, 0},
};
const platform::DialogTemplate kDialogs[] = {
    {IDD_ONE_FIELD, 0, 0, 120, 40, DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, u"One field", u"宋体", 9, kControls},
};
const platform::ResourceBundle kResources{kDialogs, {}, {}, nullptr};

// The field under test, then one the table reaches only if the first passes.
class OneFieldDialog : public CDialog {
public:
    OneFieldDialog() : CDialog(IDD_ONE_FIELD) {}
    int value = 0;
    int next = 0;
    int minValue = 0;
    int maxValue = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_FIELD, value);
        // The limit check must follow the DDX_Text of the same field: it tests the value just
        // read, and a failure has to point at that field.
        DDV_MinMaxInt(dx, value, minValue, maxValue);
        DDX_Text(dx, IDC_NEXT, next);
    }
};

QLineEdit* EditOf(CWnd& dialog, int id)
{
    return qobject_cast<QLineEdit*>(&platform::detail::Widget(*dialog.GetDlgItem(id)->m_hWnd));
}

void Check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "exchange: %s\n", what);
    std::abort();
}

std::u16string Decimal(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string RangeMessage(int minValue, int maxValue)
{
    return u"Please enter an integer between " + Decimal(minValue) + u" and " + Decimal(maxValue) + u".";
}

platform::RecordingPresenter* g_boxes = nullptr;
OneFieldDialog* g_dialog = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    platform::InstallResources(kResources);
    platform::UseManualClock();
    g_boxes = new platform::RecordingPresenter;
    platform::SetMessageBoxPresenter(g_boxes);
    g_dialog = new OneFieldDialog;
    if (!g_dialog->Create(IDD_ONE_FIELD)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr int kMins[] = {INT_MIN, -5, 0, 2, 500};
    static constexpr int kMaxes[] = {INT_MAX, 8, 1000, 60000, 2};
    OneFieldDialog& dlg = *g_dialog;
    // One byte gives both limits: 7 gives 7 % 5 = 2, so 0, and 7 / 5 % 5 = 1, so 8. Byte 24 gives
    // 500 and 2, a range no value can meet. Empty input means empty text with limits 2 and 8.
    dlg.minValue = size ? kMins[data[0] % 5] : 2;
    dlg.maxValue = size ? kMaxes[data[0] / 5 % 5] : 8;
    const std::u16string input = size ? fuzz_text::FromBytes(data + 1, size - 1) : std::u16string();

    dlg.GetDlgItem(IDC_FIELD)->SetWindowText(CString(input));
    dlg.GetDlgItem(IDC_NEXT)->SetWindowText(u"77");
    // The focus starts on the other field, so the focus check at the end passes only if the
    // failure moved it.
    EditOf(dlg, IDC_NEXT)->setFocus();
    dlg.value = kUntouched;
    dlg.next = kUntouched;
    g_boxes->shown.clear();

    // The model reads the text back from the control rather than the input, so both sides judge
    // the same characters even where the edit field holds something else.
    CString shownText;
    dlg.GetDlgItem(IDC_FIELD)->GetWindowText(shownText);
    const fuzz_model::Reading want = fuzz_model::ReadLeadingInt(shownText.View());
    // An out-of-range reading still carries the nearest int limit and is judged by it. With byte 2
    // the limits are 0 and INT_MAX, so 99999999999 reads as INT_MAX and passes.
    const bool inRange = want.outcome != fuzz_model::Reading::NoInteger && want.value >= dlg.minValue && want.value <= dlg.maxValue;

    const BOOL passed = dlg.UpdateData(TRUE);
    Check(bool(passed) == inRange, "the exchange's result is not the rule's");
    if (inRange) {
        Check(g_boxes->shown.empty(), "a message on a valid value");
        Check(dlg.value == want.value && dlg.next == 77, "a valid value not stored");
        return 0;
    }
    Check(g_boxes->shown.size() == 1, "not exactly one message on a failure");
    const std::u16string message(g_boxes->shown.front().text.View());
    if (want.outcome == fuzz_model::Reading::NoInteger) {
        Check(message == u"Please enter an integer.", "wrong message for no integer");
        Check(dlg.value == kUntouched, "the member changed though no integer was read");
    } else {
        Check(message == RangeMessage(dlg.minValue, dlg.maxValue), "wrong range message");
        Check(dlg.value == want.value, "the member does not hold the value read");
    }
    Check(dlg.next == kUntouched, "the table went on after a failure");
    QLineEdit* field = EditOf(dlg, IDC_FIELD);
    // The window's own focus widget is asked, because Qt remembers it even while the window is not
    // the active one.
    Check(field->window()->focusWidget() == field, "the field lacks the focus");
    Check(field->selectedText() == field->text(), "the field's text is not all selected");
    return 0;
}
