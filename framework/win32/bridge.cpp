#include "framework/win32/bridge.h"

#include "framework/dispatch.h"
#include "framework/window.h"
#include "framework/edge.h"
#include "framework/resource_bundle.h"
#include "framework/wintypes.h"

#include <string_view>

namespace platform::win32 {
namespace {

detail::WindowKind ToWindowKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static: return detail::WindowKind::Static;
    case ControlKind::Edit: return detail::WindowKind::Edit;
    case ControlKind::PushButton: return detail::WindowKind::PushButton;
    case ControlKind::GroupBox: return detail::WindowKind::GroupBox;
    case ControlKind::Icon: return detail::WindowKind::Icon;
    case ControlKind::ComboBox: return detail::WindowKind::ComboBox;
    case ControlKind::CheckBox: return detail::WindowKind::CheckBox;
    }
    return detail::WindowKind::Static;
}

// The dialog manager's predefined control classes, as template atoms.
WORD ClassAtom(platform::ControlKind kind)
{
    switch (kind) {
    case platform::ControlKind::Edit: return 0x0081;
    case platform::ControlKind::PushButton:
    case platform::ControlKind::CheckBox:
    case platform::ControlKind::GroupBox: return 0x0080;
    case platform::ControlKind::ComboBox: return 0x0085;
    case platform::ControlKind::Static:
    case platform::ControlKind::Icon: return 0x0082;
    }
    return 0x0082;
}

class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d)
    {
        Word(WORD(d & 0xFFFF));
        Word(WORD(d >> 16));
    }
    void Text(const char16_t* text)
    {
        for (std::u16string_view s(text ? text : u""); char16_t c : s) Word(c);
        Word(0);
    }
    void AlignToDword()
    {
        if (m_words.size() % 2) Word(0);
    }
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

private:
    std::vector<std::uint16_t> m_words;
};

}  // namespace

Window& MakeDialogWindow(void* hwnd, int templateId, std::uint32_t style, const std::function<void(Window&)>& bind)
{
    auto* window = new Window(hwnd, detail::WindowKind::Dialog, templateId, style);
    bind(*window);
    return *window;
}

Window& AddControlWindow(Window& dialog, void* hwnd, ControlKind kind, int id, std::uint32_t style)
{
    auto* control = new Window(hwnd, ToWindowKind(kind), id, style);
    dialog.AddControl(control);
    return *control;
}

void DeleteWindow(Window& window)
{
    // Each control takes itself out of its dialog's list as it goes.
    const std::vector<Window*> controls = window.Controls();
    for (Window* control : controls) delete control;
    delete &window;
}

void* NativeOf(const Window& window) { return window.Native(); }
int IdOf(const Window& window) { return window.Id(); }
bool IsDialog(const Window& window) { return window.Kind() == detail::WindowKind::Dialog; }
bool IsPushButton(const Window& window) { return window.Kind() == detail::WindowKind::PushButton; }
bool IsStaticText(const Window& window) { return window.Kind() == detail::WindowKind::Static; }
bool IsCheckBox(const Window& window) { return window.Kind() == detail::WindowKind::CheckBox; }
bool IsComboBox(const Window& window) { return window.Kind() == detail::WindowKind::ComboBox; }
bool HasTabStop(const Window& window) { return (window.Style() & WS_TABSTOP) != 0; }
const std::vector<Window*>& ControlsOf(const Window& dialog) { return dialog.Controls(); }

std::vector<std::uint16_t> DialogTemplateBytes(const DialogTemplate& t)
{
    TemplateWriter out;
    const bool hasFont = t.fontFace && t.fontFace[0];
    out.Word(1);       // dlgVer
    out.Word(0xFFFF);  // signature: the extended template
    out.Dword(0);      // help id
    out.Dword(t.exStyle);
    out.Dword(hasFont ? t.style | DS_SETFONT : t.style & ~DS_SETFONT);
    out.Word(WORD(t.controls.size()));
    for (int v : {t.x, t.y, t.cx, t.cy}) out.Word(WORD(short(v)));
    out.Word(0);  // no menu
    out.Word(0);  // the standard dialog class
    out.Text(t.caption);
    if (hasFont) {
        out.Word(WORD(t.fontPointSize > 0 ? t.fontPointSize : 9));
        out.Word(400);  // weight
        out.Word(0x0100);  // not italic, character set 1 (the default one)
        out.Text(t.fontFace);
    }
    for (const ControlTemplate& c : t.controls) {
        out.AlignToDword();
        out.Dword(0);  // help id
        out.Dword(c.exStyle);
        out.Dword(c.style);
        for (int v : {c.x, c.y, c.cx, c.cy}) out.Word(WORD(short(v)));
        out.Dword(DWORD(c.id));
        out.Word(0xFFFF);
        out.Word(ClassAtom(c.kind));
        if (c.kind == platform::ControlKind::Icon) {
            out.Word(0xFFFF);
            out.Word(WORD(c.iconId));
        } else {
            out.Text(c.text);
        }
        out.Word(0);  // no creation data
    }
    return out.Take();
}

const IconData* QueryDragIcon(Window& dialog)
{
    HICON icon = nullptr;
    edge::Guarded([&] { icon = reinterpret_cast<HICON>(detail::Send(&dialog, WM_QUERYDRAGICON)); });
    return icon;
}

}  // namespace platform::win32
