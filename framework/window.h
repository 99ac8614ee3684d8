// The framework's side of a window: its kind, id and style, the dialog's controls, and
// the CWnd object bound to it. What shows it on screen is the backend's (`Native()`).
// Free of wintypes.h, like backend.h: a backend that includes windows.h reads it too.
#pragma once

#include "framework/resource_bundle.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWnd;
struct IconData;

namespace platform::backend {
struct Painter;
}

namespace platform::detail {

using platform::WindowKind;

class Window {
public:
    // `native` is the backend's object for this window (a QWidget in the Qt backend).
    Window(void* native, WindowKind kind, int id, std::uint32_t style);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void* Native() const { return m_native; }
    WindowKind Kind() const { return m_kind; }
    std::uint32_t Style() const { return m_style; }  // the template's WS_, SS_, ES_ bits
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }

    // The bound CWnd, or a temporary one made on first use.
    CWnd* Object();
    CWnd* Attached() const { return m_attached; }
    void Attach(CWnd* wnd);
    void Detach(CWnd* wnd);

    // The dialog that owns this control (null for a dialog).
    Window* Parent() const { return m_parent; }
    void AddControl(Window* control);
    const std::vector<Window*>& Controls() const { return m_controls; }
    Window* FindControl(int id) const;

    const IconData* bigIcon = nullptr;
    bool exchangingData = false;  // dialogs: notifications are dropped meanwhile
    bool writingText = false;     // controls: the program is writing the text; no notification
    // Statics: the last paint asked for a hollow brush, so the text lies on the dialog's own
    // drawing, which a new text must have redrawn beneath it.
    bool paintedHollow = false;
    const IconData* smallIcon = nullptr;
    // Dialogs, during a paint: the backend's painter, and whether the background is done.
    backend::Painter* painting = nullptr;
    bool erased = false;

private:
    void* m_native;
    WindowKind m_kind;
    int m_id;
    std::uint32_t m_style;
    Window* m_parent = nullptr;
    std::vector<Window*> m_controls;  // dialogs: in template order
    CWnd* m_attached = nullptr;
    std::unique_ptr<CWnd> m_temporary;
};

}  // namespace platform::detail
