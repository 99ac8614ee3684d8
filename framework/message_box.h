// Message boxes: a real box in the program; tests replace how it is presented (testing.h).
#pragma once

#include "framework/cstring.h"
#include "framework/wintypes.h"

// A box titled with the application's name: OK with the exclamation icon, or, with MB_YESNO,
// a question with the question icon that returns IDYES or IDNO (closed any other way: IDNO).
// The only two kinds the program shows, so other MB_ button sets are not offered.
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
