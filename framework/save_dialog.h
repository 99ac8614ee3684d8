// CFileDialog: the system's own dialog that asks where to save a file. Only the save dialog
// is offered, the one the program uses; tests replace how it is presented.
#pragma once

#include "framework/cstring.h"
#include "framework/wintypes.h"

#include <optional>
#include <vector>

class CWnd;

// The flags the save dialog honours; others are accepted and ignored.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // ask before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;     // no "read only" box, which the dialog never has

class CFileDialog {
public:
    // `bOpenFileDialog` must be FALSE: the save dialog. `lpszDefExt` (without its dot) is
    // added to a name typed without one; `lpszFileName` is the name it starts with;
    // `lpszFilter` lists the file types as "description|patterns|...|" ending in "||",
    // patterns separated by ';' ("制表符分隔文本 (*.tsv)|*.tsv||"). Without a parent it belongs
    // to the application's main window.
    explicit CFileDialog(BOOL bOpenFileDialog, const char16_t* lpszDefExt = nullptr,
                         const char16_t* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char16_t* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // Shows the dialog modally: IDOK with a path chosen, IDCANCEL when the user cancels.
    INT_PTR DoModal();
    // The path chosen, whole; empty until DoModal gave IDOK.
    CString GetPathName() const { return m_path; }

private:
    bool m_save;
    CString m_defaultExtension;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CWnd* m_parent;
    CString m_path;
};

namespace platform {

struct FileTypeFilter {
    CString description;  // "制表符分隔文本 (*.tsv)"
    CString patterns;     // "*.tsv"
    friend bool operator==(const FileTypeFilter&, const FileTypeFilter&) = default;
};

// What a save dialog is asked to show.
struct SaveDialogRequest {
    CWnd* owner = nullptr;
    CString fileName;
    CString defaultExtension;
    std::vector<FileTypeFilter> filters;  // in the order given
    bool confirmOverwrite = true;
};

// Presents the save dialog: the system's own in the program, a stand-in in tests.
class SaveDialogPresenter {
public:
    virtual ~SaveDialogPresenter() = default;
    // Shows the dialog modally; the chosen path, or none when the user cancels.
    virtual std::optional<CString> Present(const SaveDialogRequest& request) = 0;
};

// For tests: replaces the system's dialog; null restores it. Returns the one it replaced.
SaveDialogPresenter* SetSaveDialogPresenter(SaveDialogPresenter* presenter);

}  // namespace platform
