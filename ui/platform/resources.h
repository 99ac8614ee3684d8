// The resource bundle the program runs with, looked up by numeric id.
#pragma once

#include "ui/platform/resource_bundle.h"
#include "ui/platform/wintypes.h"

namespace platform {

const DialogTemplate* FindDialogTemplate(int id);
const char16_t* FindString(UINT id);
const FileResource* FindFile(FileKind kind, int id);
const VersionInfo* FindVersionInfo();

}  // namespace platform
