// Dialogs over the system's dialog manager: created from the executable's own templates
// (windres), with one dialog procedure that turns the
// messages the framework models into the core's events and leaves the rest to the
// dialog manager.
#include "framework/win32/native.h"

#include <cstring>
#include <map>
#include <vector>

namespace platform::win32 {
namespace {

constexpr wchar_t kWindowProperty[] = L"Sumflash.Window";
// Posted to a dialog that asked to be destroyed while inside one of its own messages.
constexpr UINT kDestroyLater = WM_APP + 1;

struct Creation {
    int templateId;
    DWORD style;
    const std::function<void(Window&)>* bind;
    Window* window = nullptr;
};

// The message whose dialog procedure call is the dialog manager's own, in DefaultProcessing.
struct Bypass {
    HWND window = nullptr;
    UINT message = 0;
} g_bypass;

std::vector<MSG> g_handling;
// Resizable dialogs' least outer sizes: as their templates made them.

struct HandlingScope {
    HandlingScope(HWND h, UINT m, WPARAM w, LPARAM l) { g_handling.push_back(MSG{h, m, w, l, 0, {}}); }
    ~HandlingScope() { g_handling.pop_back(); }
};

ControlKind KindOf(HWND control)
{
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (lstrcmpiW(name, L"Edit") == 0) return ControlKind::Edit;
    if (lstrcmpiW(name, L"ComboBox") == 0) return ControlKind::ComboBox;
    if (lstrcmpiW(name, L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return ControlKind::GroupBox;
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ? ControlKind::CheckBox : ControlKind::PushButton;
    }
    return (style & SS_TYPEMASK) == SS_ICON ? ControlKind::Icon : ControlKind::Static;
}

void BindControls(HWND hwnd, Window& dialog)
{
    // Child order is template order.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Window& control = AddControlWindow(dialog, child, KindOf(child), GetDlgCtrlID(child),
                                           DWORD(GetWindowLongW(child, GWL_STYLE)));
        Register(child, control);
        if (edge::FitsTextToOneLine(control)) DrawOwnText(child);
        ExposeToAccessibility(child);
    }
}

void Release(HWND hwnd, Window& dialog)
{
    for (Window* control : ControlsOf(dialog)) Unregister(Hwnd(*control));
    Unregister(hwnd);
    DeleteWindow(dialog);
}

void SetResult(HWND dialog, LRESULT result)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
}

INT_PTR ColourControl(HWND hwnd, UINT message, HDC dc, HWND controlHwnd)
{
    Window* control = WindowOf(controlHwnd);
    if (!control) return FALSE;
    const bool edit = message == WM_CTLCOLOREDIT;
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE);
    backend::Painter painter{dc, DpiOf(hwnd)};
    const edge::StaticLook look = edge::ControlLook(*control, painter, text, back);
    const bool untouched = look.brush == backend::DialogBrush() && !look.font && look.textColour == text &&
                           look.backColour == back && look.opaqueText;
    if (untouched) return LRESULT(DefaultProcessing(hwnd, message, WPARAM(dc), LPARAM(controlHwnd)));
    if (HFONT font = look.font ? look.font->At(painter.dpi) : nullptr) {
        SelectObject(dc, font);
        // Wine's static control selects its own font after asking for colours (Windows'
        // does so before), so the handler's font also becomes the control's own.
        if (HFONT(SendMessageW(controlHwnd, WM_GETFONT, 0, 0)) != font)
            SendMessageW(controlHwnd, WM_SETFONT, WPARAM(font), FALSE);
    }
    SetTextColor(dc, look.textColour);
    SetBkColor(dc, look.backColour);
    SetBkMode(dc, look.opaqueText ? OPAQUE : TRANSPARENT);
    if (look.brush && look.brush != backend::DialogBrush()) return INT_PTR(look.brush->brush);
    return INT_PTR(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
}

INT_PTR Route(HWND hwnd, Window& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const WORD code = HIWORD(wParam);
        if (lParam) {
            Window* control = WindowOf(reinterpret_cast<HWND>(lParam));
            if (!control) return FALSE;
            if (code == BN_CLICKED && (IsPushButton(*control) || IsCheckBox(*control))) edge::Clicked(*control);
            else if (code == CBN_SELCHANGE && IsComboBox(*control)) edge::SelectionChanged(*control);
            else if (code == EN_UPDATE) edge::Edited(*control);
            else if (code == STN_DBLCLK && IsStaticText(*control)) edge::DoubleClicked(*control);
            return TRUE;
        }
        // The dialog manager's Enter and Esc, with no control of those ids.
        if (LOWORD(wParam) == IDOK) edge::Key(dialog, edge::DialogKey::Ok);
        else if (LOWORD(wParam) == IDCANCEL) edge::Key(dialog, edge::DialogKey::Cancel);
        else return FALSE;
        return TRUE;
    }
    case WM_HELP: edge::Key(dialog, edge::DialogKey::Help); return TRUE;
    case WM_GETMINMAXINFO: {
        // A resizable dialog never gets smaller than its template made it.
        POINT least;
        if (!LeastTrackSize(hwnd, least)) return FALSE;
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = least;
        return TRUE;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) edge::Resized(dialog, LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    case WM_CLOSE: edge::Close(dialog); return TRUE;
    case WM_SYSCOMMAND: {
        // The program's own entries, move and close go through the message maps; the
        // system's other commands (the keyboard menu, minimise, restore) are the system's.
        const UINT command = UINT(wParam) & 0xFFF0;
        if (command >= 0xF000 && command != SC_CLOSE && command != SC_MOVE) return FALSE;
        edge::MenuChoice(dialog, unsigned(wParam));
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        backend::Painter painter{dc, DpiOf(hwnd)};
        edge::Paint(dialog, painter);
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    case WM_ERASEBKGND:
        // The core erases at the start of the paint that follows, through the maps.
        SetResult(hwnd, 1);
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return ColourControl(hwnd, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETFOCUS:
        // Kept by the dialog itself when the program gave it the focus (backend::Focus).
        if (!GetPropW(hwnd, kOwnFocusProperty)) return FALSE;
        SetResult(hwnd, 0);
        return TRUE;
    case WM_KEYDOWN:
        // Reaches the dialog's own procedure only while it has the focus itself.
        if (wParam != VK_SPACE) return FALSE;
        edge::FunctionKey(dialog, VK_SPACE);
        return TRUE;
    case WM_QUERYDRAGICON: {
        const IconData* icon = QueryDragIcon(dialog);
        return icon ? INT_PTR(icon->icon) : FALSE;
    }
    case WM_DPICHANGED:
        // Moved to a monitor of another scale.
        DpiChanged(hwnd, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        SetResult(hwnd, 0);
        return TRUE;
    case kDestroyLater: DestroyWindow(hwnd); return TRUE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_bypass.window == hwnd && g_bypass.message == message) {
        g_bypass = {};
        return FALSE;
    }
    // No exception may unwind through the system's code.
    try {
        if (message == WM_INITDIALOG) {
            auto* creation = reinterpret_cast<Creation*>(lParam);
            Window& dialog = MakeDialogWindow(hwnd, creation->templateId, creation->style, *creation->bind);
            Register(hwnd, dialog);
            ExposeToAccessibility(hwnd);
            BindControls(hwnd, dialog);
            creation->window = &dialog;
            return FALSE;  // the core gives the focus after OnInitDialog
        }
        Window* dialog = WindowOf(hwnd);
        if (!dialog) return FALSE;
        if (message == WM_NCDESTROY) {
            ForgetDialog(hwnd);
            Release(hwnd, *dialog);
            return FALSE;
        }
        HandlingScope scope(hwnd, message, wParam, lParam);
        return Route(hwnd, *dialog, message, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

// The style word of a DLGTEMPLATE or DLGTEMPLATEEX.
DWORD* StyleField(std::vector<std::uint16_t>& bytes)
{
    const bool extended = bytes.size() >= 2 && bytes[0] == 1 && bytes[1] == 0xFFFF;
    return reinterpret_cast<DWORD*>(bytes.data() + (extended ? 6 : 0));
}

// Reads a template's words in order; past the end it reads zeros and says so.
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<std::uint16_t>& words) : m_words(words) {}
    bool Overran() const { return m_at > m_words.size(); }
    std::uint16_t Word()
    {
        const std::size_t at = m_at++;
        return at < m_words.size() ? m_words[at] : std::uint16_t(0);
    }
    std::uint32_t Dword()
    {
        const std::uint32_t low = Word();
        return low | std::uint32_t(Word()) << 16;
    }
    short Short() { return short(Word()); }
    std::wstring Text()
    {
        std::wstring text;
        while (const std::uint16_t c = Word()) text.push_back(wchar_t(c));
        return text;
    }
    // A name or an ordinal; the ordinal, or 0 for a name or nothing.
    unsigned NameOrOrdinal()
    {
        const std::uint16_t first = Word();
        if (first == 0) return 0;
        if (first == 0xFFFF) return Word();
        while (Word() != 0) {}
        return 0;
    }
    void AlignToDword() { m_at += m_at % 2; }

private:
    const std::vector<std::uint16_t>& m_words;
    std::size_t m_at = 0;
};

}  // namespace

bool ReadDesignLayout(const std::vector<std::uint16_t>& bytes, DesignLayout& layout)
{
    TemplateReader in(bytes);
    const bool extended = bytes.size() >= 2 && bytes[0] == 1 && bytes[1] == 0xFFFF;
    DWORD style = 0;
    if (extended) {
        in.Dword();  // version and signature
        in.Dword();  // help id
        in.Dword();  // extended style
        style = in.Dword();
    } else {
        style = in.Dword();
        in.Dword();
    }
    const int count = in.Word();
    in.Short();
    in.Short();
    const int cx = in.Short(), cy = in.Short();
    in.NameOrOrdinal();  // menu
    in.NameOrOrdinal();  // class
    in.Text();           // caption
    DesignLayout out;
    if (style & DS_SETFONT) {
        out.pointSize = in.Word();
        if (extended) {
            out.weight = in.Word();
            const std::uint16_t italicAndCharset = in.Word();
            out.italic = (italicAndCharset & 0xFF) != 0;
            out.charset = italicAndCharset >> 8;
        }
        out.face = in.Text();
    }
    const int points = out.pointSize;
    out.width = DesignPixelsX(cx, points);
    out.height = DesignPixelsY(cy, points);
    for (int i = 0; i < count; ++i) {
        in.AlignToDword();
        if (extended) in.Dword();  // help id
        in.Dword();                // one style word
        in.Dword();                // the other
        const int x = in.Short(), y = in.Short(), w = in.Short(), h = in.Short();
        if (extended) in.Dword();
        else in.Word();  // id
        const unsigned controlClass = in.NameOrOrdinal();
        const unsigned ordinalTitle = in.NameOrOrdinal();
        const std::uint16_t extra = in.Word();
        for (std::uint16_t skipped = 0; skipped < (extra + 1) / 2; ++skipped) in.Word();
        DesignControl control;
        control.rect = {DesignPixelsX(x, points), DesignPixelsY(y, points), DesignPixelsX(x + w, points),
                        DesignPixelsY(y + h, points)};
        // A static whose title is a resource ordinal shows that icon.
        if (controlClass == 0x0082 && ordinalTitle) control.iconId = ordinalTitle;
        out.controls.push_back(control);
    }
    if (in.Overran()) return false;
    layout = std::move(out);
    return true;
}

Window* WindowOf(HWND hwnd)
{
    return hwnd ? static_cast<Window*>(GetPropW(hwnd, kWindowProperty)) : nullptr;
}

void Register(HWND hwnd, Window& window)
{
    SetPropW(hwnd, kWindowProperty, &window);
}

void Unregister(HWND hwnd)
{
    RemovePropW(hwnd, kWindowProperty);
}

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefDlgProc asks the dialog procedure first; that one call is answered "not handled".
    const Bypass outer = std::exchange(g_bypass, Bypass{dialog, message});
    const LRESULT result = DefDlgProcW(dialog, message, wParam, lParam);
    g_bypass = outer;
    return result;
}

const MSG* CurrentMessage(HWND dialog)
{
    for (auto it = g_handling.rbegin(); it != g_handling.rend(); ++it)
        if (it->hwnd == dialog) return &*it;
    return nullptr;
}

}  // namespace platform::win32

namespace platform::backend {

using namespace platform::win32;

Window* CreateDialogWindow(int templateId, Window* owner, const std::function<void(Window&)>& bind)
{
    // The executable's own template, the one windres compiled; copied, to be built hidden.
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(templateId), RT_DIALOG);
    if (!found) return nullptr;
    const DWORD size = SizeofResource(Module(), found);
    const void* data = LockResource(LoadResource(Module(), found));
    if (!data || size < 4) return nullptr;
    std::vector<std::uint16_t> bytes((size + 1) / 2);
    std::memcpy(bytes.data(), data, size);
    // Built hidden: the core shows it once it is initialised and placed.
    DWORD* style = StyleField(bytes);
    Creation creation{templateId, *style, &bind};
    *style &= ~DWORD(WS_VISIBLE);
    HWND hwnd = CreateDialogIndirectParamW(Module(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                           owner ? Hwnd(*owner) : nullptr, DialogProcedure,
                                           reinterpret_cast<LPARAM>(&creation));
    if (!hwnd) return nullptr;
    // The dialog manager sized everything from the installed face's metrics; the design's
    // are SimSun's.
    if (DesignLayout layout; ReadDesignLayout(bytes, layout)) ScaleDialog(hwnd, std::move(layout));
    return creation.window;
}

void DestroyNativeWindow(Window& window, bool later)
{
    HWND hwnd = Hwnd(window);
    if (!IsDialog(window)) {
        Unregister(hwnd);
        DeleteWindow(window);
        DestroyWindow(hwnd);
    } else if (later) {
        PostMessageW(hwnd, kDestroyLater, 0, 0);
    } else {
        DestroyWindow(hwnd);  // WM_NCDESTROY releases the framework's side
    }
}

void BeginWindowMove(Window& dialog)
{
    HWND hwnd = Hwnd(dialog);
    // A drag of the caption keeps its own parameters; from the menu it is the keyboard move.
    const MSG* current = CurrentMessage(hwnd);
    if (current && current->message == WM_SYSCOMMAND) DefaultProcessing(hwnd, WM_SYSCOMMAND, current->wParam, current->lParam);
    else DefaultProcessing(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
}

}  // namespace platform::backend
