// What a screen reader hears of the trainer's fields: each by the label beside it, the level
// list by a name of its own. The display, the result and the score are static texts, read
// and announced as they change.
#include "window/flash_dlg.h"

#include "res/resource.h"

namespace {
struct LabelledField {
    int label;
    int field;
};
constexpr LabelledField kLabelledFields[] = {
    {IDC_FLASH_CUSTOM_LABEL1, IDC_FLASH_DIGITS}, {IDC_FLASH_CUSTOM_LABEL2, IDC_FLASH_TERMS},
    {IDC_FLASH_CUSTOM_LABEL3, IDC_FLASH_FLASHTIME}, {IDC_FLASH_CUSTOM_LABEL4, IDC_FLASH_GAPTIME},
    {IDC_FLASH_ANSWER_LABEL, IDC_FLASH_ANSWER},  {IDC_FLASH_CODE_LABEL, IDC_FLASH_CODE},
    {IDC_FLASH_MODE_LABEL, IDC_FLASH_MODE},      {IDC_FLASH_VOLUME_LABEL, IDC_FLASH_VOLUME},
};
}  // namespace

void CFlashDlg::NameFields()
{
    for (const LabelledField& f : kLabelledFields) {
        CString label;
        GetDlgItem(f.label)->GetWindowText(label);
        GetDlgItem(f.field)->SetAccessibleName(label);
    }
    CString level;
    level.LoadString(IDS_LABEL_FLASH_LEVEL);
    GetDlgItem(IDC_FLASH_LEVEL)->SetAccessibleName(level);
}
