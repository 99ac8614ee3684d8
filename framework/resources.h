// The resource bundle the program runs with, looked up by numeric id. A backend reaches
// these through edge.h; free of wintypes.h, as the seam is.
#pragma once

#include "framework/resource_bundle.h"

namespace platform {

const DialogTemplate* FindDialogTemplate(int id);
const char16_t* FindString(unsigned id);
const FileResource* FindFile(FileKind kind, int id);
const VersionInfo* FindVersionInfo();

}  // namespace platform
