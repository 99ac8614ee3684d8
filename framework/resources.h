// The resource bundle the program runs with, looked up by numeric id.
#pragma once

#include "framework/resource_bundle.h"
#include "framework/wintypes.h"

namespace platform {

const DialogTemplate* FindDialogTemplate(int id);
const char16_t* FindString(UINT id);
const FileResource* FindFile(FileKind kind, int id);
const VersionInfo* FindVersionInfo();

}  // namespace platform
