/*
 * Carries the backend's calls over to the framework's Window objects, passing native handles as
 * void*. A dialog's window is made and bound first, its controls are then added to it, and
 * deleting the dialog ends them all.
 */
#include "framework/win32/bridge.h"

#include "framework/dispatch.h"
#include "framework/window.h"
#include "framework/edge.h"
#include "framework/template_geometry.h"
#include "framework/wintypes.h"

#include <string_view>

namespace platform::win32 {

Window& MakeDialogWindow(void* hwnd, int templateId, std::uint32_t style, const std::function<void(Window&)>& bind)
{
    auto* window = new Window(hwnd, detail::WindowKind::Dialog, templateId, style);
    bind(*window);
    return *window;
}

Window& AddControlWindow(Window& dialog, void* hwnd, ControlKind kind, int id, std::uint32_t style)
{
    auto* control = new Window(hwnd, kind, id, style);
    dialog.AddControl(control);
    return *control;
}

void DeleteWindow(Window& window)
{
    // Each control takes itself out of its dialog's list as it goes.
    const std::vector<Window*> controls = window.Controls();
    // Walks a copy, since each delete shortens the dialog's own list; the dialog goes last because
    // its controls still reach into it.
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
// The same bit is WS_MAXIMIZEBOX on a top-level window, so this means a tab stop only for a
// control.
bool HasTabStop(const Window& window) { return (window.Style() & WS_TABSTOP) != 0; }
const std::vector<Window*>& ControlsOf(const Window& dialog) { return dialog.Controls(); }

int DesignPixelsX(int units, int pointSize)
{
    return DialogUnits::ForFont(pointSize).X(units);
}

int DesignPixelsY(int units, int pointSize)
{
    return DialogUnits::ForFont(pointSize).Y(units);
}

const IconData* QueryDragIcon(Window& dialog)
{
    // Stays null if the guarded call ends before assigning it, and Route then answers FALSE.
    HICON icon = nullptr;
    // HICON here is the framework's pointer to IconData; Route takes the system's handle from its
    // icon member.
    edge::Guarded([&] { icon = reinterpret_cast<HICON>(detail::Send(&dialog, WM_QUERYDRAGICON)); });
    return icon;
}

}  // namespace platform::win32
