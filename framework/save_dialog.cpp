/*
 * Turns the arguments given to a file dialog into a request, hands it to a presenter and keeps the
 * path that comes back. DoModal works out owner, extension and filters on every save, then uses
 * the replacement presenter if one is set, or else the one that calls the backend. A missing or
 * empty path counts as a cancel.
 */
#include "framework/save_dialog.h"

#include "framework/backend.h"
#include "framework/winapp.h"
#include "framework/wnd.h"

#include <utility>

namespace platform {
namespace {

class BackendPresenter : public SaveDialogPresenter {
public:
    std::optional<CString> Present(const SaveDialogRequest& request) override
    {
        std::vector<backend::SaveFilter> filters;
        filters.reserve(request.filters.size());
        for (const FileTypeFilter& filter : request.filters)
            filters.push_back({filter.description.View(), filter.patterns.View()});
        HWND owner = request.owner ? request.owner->m_hWnd : nullptr;
        std::optional<std::u16string> path = backend::ShowSaveDialog(
            owner, request.fileName.View(), request.defaultExtension.View(), filters, request.confirmOverwrite);
        if (!path || path->empty()) return std::nullopt;
        return CString(std::move(*path));
    }
};

SaveDialogPresenter* g_presenter = nullptr;

// "description|patterns|...||": pairs until an empty description.
std::vector<FileTypeFilter> ParseFilter(std::u16string_view filter)
{
    std::vector<FileTypeFilter> filters;
    // Cuts off the text before the next bar and drops the bar too; with no bar left it takes the
    // rest. "Text|*.txt||" first gives "Text" and "*.txt", leaving "|", whose empty description
    // ends the loop.
    auto next = [&filter] {
        const std::size_t bar = filter.find(u'|');
        const std::u16string_view part = filter.substr(0, bar);
        filter.remove_prefix(bar == std::u16string_view::npos ? filter.size() : bar + 1);
        return part;
    };
    while (!filter.empty()) {
        const std::u16string_view description = next();
        const std::u16string_view patterns = next();
        if (description.empty()) break;
        filters.push_back({CString(description), CString(patterns)});
    }
    return filters;
}

}  // namespace

SaveDialogPresenter* SetSaveDialogPresenter(SaveDialogPresenter* presenter)
{
    // The pointer is borrowed: whoever sets a presenter keeps it alive until it is replaced.
    return std::exchange(g_presenter, presenter);
}

}  // namespace platform

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char16_t* lpszDefExt, const char16_t* lpszFileName,
                         DWORD dwFlags, const char16_t* lpszFilter, CWnd* pParentWnd)
    : m_save(!bOpenFileDialog),
      m_defaultExtension(lpszDefExt ? lpszDefExt : u""),
      m_fileName(lpszFileName ? lpszFileName : u""),
      m_flags(dwFlags),
      m_filter(lpszFilter ? lpszFilter : u""),
      m_parent(pParentWnd)
{
}

INT_PTR CFileDialog::DoModal()
{
    // Cleared first, so a cancelled second run does not leave the earlier path behind.
    m_path = CString();
    // The program opens no file through a dialog.
    if (!m_save) return IDCANCEL;
    platform::SaveDialogRequest request;
    request.owner = m_parent;
    if (!request.owner) {
        CWinApp* app = AfxGetApp();
        request.owner = app ? app->m_pMainWnd : nullptr;
    }
    // An owner with no window yet is dropped, and a parent dropped here does not fall back to the
    // main window.
    if (request.owner && !request.owner->m_hWnd) request.owner = nullptr;
    request.fileName = m_fileName;
    // Without its dot, as the system's dialog takes it, whichever way it was given.
    std::u16string_view extension = m_defaultExtension.View();
    // Strips one leading dot: ".tsv" and "tsv" both give "tsv".
    if (!extension.empty() && extension.front() == u'.') extension.remove_prefix(1);
    request.defaultExtension = CString(extension);
    request.filters = platform::ParseFilter(m_filter.View());
    request.confirmOverwrite = (m_flags & OFN_OVERWRITEPROMPT) != 0;

    static platform::BackendPresenter real;
    platform::SaveDialogPresenter* presenter = platform::g_presenter ? platform::g_presenter : &real;
    std::optional<CString> chosen = presenter->Present(request);
    if (!chosen || chosen->IsEmpty()) return IDCANCEL;
    m_path = *chosen;
    return IDOK;
}
