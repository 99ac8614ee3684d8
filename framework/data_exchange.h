// Data exchange between a dialog's members and its controls, with validation.
#pragma once

#include "framework/cstring.h"
#include "framework/wintypes.h"

class CWnd;

namespace platform {
// Thrown by CDataExchange::Fail and caught by UpdateData.
struct DataExchangeFailure {};
}  // namespace platform

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control `id`, remembered as the one a failure would point at; null if missing.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Gives the last prepared control the focus (edits: all text selected) and ends the exchange.
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
// Binds `control` to the dialog's control `id` on the first exchange; later ones leave it.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
