/*
 * Finds handlers by walking the chained message tables and runs command handlers through their
 * thunks.
 */
#include "framework/message_map.h"

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // This lone terminator and the null base link below end the two loops of FindMessageEntry.
    static const AFX_MSGMAP_ENTRY entries[] = {{WM_NULL, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    const bool command = message == WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != WM_NULL; ++e) {
            // Code and id count for WM_COMMAND only. The first match wins, so a derived class's
            // entry hides its base's.
            if (e->nMessage == message && (!command || (e->nCode == code && e->nID == id))) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (!entry) return FALSE;
    entry->pfn(this, MAKEWPARAM(WORD(id), WORD(code)), 0);
    return TRUE;
}
