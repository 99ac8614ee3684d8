/*
 * Moves values between a dialog's variables and its controls, in the direction m_bSaveAndValidate
 * gives, and ends the exchange at the first entry it rejects. The text transfers prepare their
 * control first, which records its id for Fail. The range check records nothing, so it has to come
 * right after the transfer of the value it tests, or Fail would focus a different control.
 */
#include "framework/data_exchange.h"

#include "framework/backend.h"
#include "framework/window.h"
#include "framework/int_text.h"
#include "framework/message_box.h"
#include "framework/wnd.h"

namespace {
constexpr const char16_t* kNotAnInteger = u"Please enter an integer.";
constexpr const char16_t* kIntegerBetween = u"Please enter an integer between %1 and %2.";

CString FillIn(std::u16string_view pattern, const CString& first, const CString& second)
{
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One pass, so inserted text is never searched for markers. With 1 and 99, "%1 and %2"
        // becomes "1 and 99"; any other % is copied.
        if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
            out += (pattern[++i] == u'1' ? first : second).View();
        } else {
            out += pattern[i];
        }
    }
    return CString(std::move(out));
}
}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return m_pDlgWnd && m_pDlgWnd->m_hWnd ? m_pDlgWnd->m_hWnd->FindControl(id) : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_pDlgWnd && m_pDlgWnd->m_hWnd) {
        if (HWND control = m_pDlgWnd->m_hWnd->FindControl(m_idLastControl)) {
            CWnd::FromHandle(control)->SetFocus();
            if (m_bEditLastControl) platform::backend::SelectText(*control, 0, -1);
        }
    }
    // Unwinds out of the caller's exchange, so its later transfers are skipped, while variables
    // already stored keep their new values.
    throw platform::DataExchangeFailure{};
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) CWnd::FromHandle(control)->GetWindowText(value);
    else CWnd::FromHandle(control)->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!control) return;
    CWnd* wnd = CWnd::FromHandle(control);
    if (!dx->m_bSaveAndValidate) {
        wnd->SetWindowText(DecimalText(value));
        return;
    }
    CString text;
    wnd->GetWindowText(text);
    const platform::IntReading reading = platform::ReadLeadingInt(text.View());
    if (reading.outcome == platform::IntReading::NoInteger) {
        AfxMessageBox(kNotAnInteger);
        // Does not return, so `value` keeps its old number when the text holds no integer.
        dx->Fail();
    }
    value = reading.value;
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    // Both bounds are allowed: for 1 to 99, 99 passes and 100 fails. Filling the controls checks
    // nothing.
    if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
    AfxMessageBox(FillIn(kIntegerBetween, DecimalText(minValue), DecimalText(maxValue)));
    dx->Fail();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd) return;
    if (HWND window = dx->PrepareCtrl(id)) window->Attach(&control);
}
