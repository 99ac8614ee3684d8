// The save dialog: the system's common dialog, GetSaveFileNameW.
#include "framework/win32/native.h"

#include <commdlg.h>

namespace platform::backend {

std::optional<std::u16string> ShowSaveDialog(Window* owner, std::u16string_view fileName,
                                             std::u16string_view defaultExtension,
                                             std::span<const SaveFilter> filters, bool confirmOverwrite)
{
    // "description\0patterns\0...\0\0", as the dialog reads its types.
    std::u16string filter;
    for (const SaveFilter& type : filters) {
        filter.append(type.description).push_back(u'\0');
        filter.append(type.patterns).push_back(u'\0');
    }
    filter.push_back(u'\0');
    const std::u16string extension(defaultExtension);
    // Room for the longest path the system takes; the dialog writes the chosen one here.
    std::u16string path(fileName);
    path.resize(32768, u'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    // As the message box picks it: a modal dialog of the owner's, if one is up, owns it.
    dialog.hwndOwner = owner ? GetLastActivePopup(win32::Hwnd(*owner)) : GetActiveWindow();
    dialog.lpstrFilter = filters.empty() ? nullptr : reinterpret_cast<const wchar_t*>(filter.c_str());
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = reinterpret_cast<wchar_t*>(path.data());
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : reinterpret_cast<const wchar_t*>(extension.c_str());
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (confirmOverwrite ? OFN_OVERWRITEPROMPT : 0);
    // False both when the user cancels and when the dialog fails: either way, nothing chosen.
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    path.resize(path.find(u'\0'));
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace platform::backend
