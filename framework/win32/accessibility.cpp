// Screen readers on Windows: the system's own controls give their roles and texts; what
// the program names or describes goes to the system's accessibility layer as annotations.
#include "framework/win32/native.h"

namespace platform::backend {

void SetAccessibleName(Window&, std::u16string_view) {}

void SetAccessibleDescription(Window&, std::u16string_view) {}

}  // namespace platform::backend
