// What a screen reader hears of the main window beyond the controls' own texts: the
// settings fields' labels, painted in the picture rather than controls, and their ranges.
#include "window/sumflash_dlg.h"

#include "res/resource.h"

namespace {
struct SettingField {
    int field;
    UINT label;  // string resource
    int hint;    // the range shown under the field while paused
};
constexpr SettingField kSettingFields[] = {
    {IDC_MAXVALUE, IDS_LABEL_MAXVALUE, IDC_HINT_MAXVALUE},
    {IDC_COUNT, IDS_LABEL_COUNT, IDC_HINT_COUNT},
    {IDC_SHOWTIME, IDS_LABEL_SHOWTIME, IDC_HINT_SHOWTIME},
    {IDC_ANSWERTIME, IDS_LABEL_ANSWERTIME, IDC_HINT_ANSWERTIME},
};
}  // namespace

void CSumflashDlg::NameSettingFields()
{
    for (const SettingField& s : kSettingFields) {
        CString label;
        label.LoadString(s.label);
        GetDlgItem(s.field)->SetAccessibleName(label);
    }
}

void CSumflashDlg::DescribeSettingFields(BOOL withRanges)
{
    for (const SettingField& s : kSettingFields) {
        CString range;
        if (withRanges) GetDlgItem(s.hint)->GetWindowText(range);
        GetDlgItem(s.field)->SetAccessibleDescription(range);
    }
}
