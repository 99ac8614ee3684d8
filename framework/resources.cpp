/*
 * Remembers one installed bundle and answers lookups by scanning its tables from the front, so the
 * first entry with a matching id wins. Before installation a lookup gives null, just as it does
 * for an unknown id.
 */
#include "framework/resources.h"

#include "framework/testing.h"

namespace platform {
namespace {
const ResourceBundle* g_bundle = nullptr;
}

void InstallResources(const ResourceBundle& bundle)
{
    // Keeps the address, not a copy, so the bundle must outlive later lookups.
    g_bundle = &bundle;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    if (!g_bundle) return nullptr;
    for (const DialogTemplate& t : g_bundle->dialogs)
        if (t.id == id) return &t;
    return nullptr;
}

const char16_t* FindString(unsigned id)
{
    if (!g_bundle) return nullptr;
    for (const StringResource& s : g_bundle->strings)
        if (s.id == id) return s.text;
    return nullptr;
}

const FileResource* FindFile(FileKind kind, int id)
{
    if (!g_bundle) return nullptr;
    for (const FileResource& f : g_bundle->files)
        if (f.kind == kind && f.id == id) return &f;
    return nullptr;
}

const VersionInfo* FindVersionInfo()
{
    return g_bundle ? g_bundle->version : nullptr;
}

}  // namespace platform
