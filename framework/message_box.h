// Message boxes: a real box in the program; tests replace how it is presented (testing.h).
#pragma once

#include "framework/cstring.h"
#include "framework/wintypes.h"

// An OK box with the exclamation icon, titled with the application's name: the only kind
// of box the program shows, so other MB_ button sets are not offered.
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
