/*
 * Turns toolkit events into window messages or control notifications and keeps exceptions thrown
 * by handlers away from the toolkit. The event functions here do their sending inside Guarded,
 * which passes a caught exception to Report for the log and, at times, a message box. Painting and
 * colour queries also lend the caller's painter to the framework for the length of the call.
 */
#include "framework/edge.h"

#include "framework/gdi_data.h"
#include "framework/dispatch.h"
#include "framework/window.h"
#include "framework/message_box.h"
#include "framework/wnd.h"

#include <cstdio>
#include <exception>
#include <string>

namespace platform::edge {
namespace {

constexpr std::u16string_view kInternalError = u"程序内部出错：";

std::u16string Widen(const char* text)
{
    // Exception texts are ASCII in practice; anything else is shown byte by byte.
    std::u16string out;
    // Without the unsigned step, a byte such as 0xE9 would widen to 0xFFE9 where char is signed,
    // instead of 0x00E9.
    for (const char* c = text; c && *c; ++c) out += char16_t(static_cast<unsigned char>(*c));
    return out;
}

// Shows the fault once: the same fault again (a paint or a tick that fails every time)
// only goes to the log, so the program stays usable.
void Report(const char* what, std::u16string detail)
{
    std::fprintf(stderr, "Sumflash: a handler failed: %s\n", what);
    static std::u16string lastShown;
    static bool reporting = false;
    // Only the latest text is remembered, so faults A, A, B, A show A, B, A. A fault raised while
    // the box is still open is logged but opens no second box.
    if (reporting || detail == lastShown) return;
    reporting = true;
    lastShown = detail;
    // An exception escaping from here would leave `reporting` set, and no later fault would be
    // shown.
    try {
        AfxMessageBox(CString(std::u16string(kInternalError) + detail));
    } catch (...) {
    }
    reporting = false;
}

}  // namespace

void Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        Report(e.what(), Widen(e.what()));
    } catch (...) {
        Report("unknown", u"未知错误");
    }
}

void Paint(Window& dialog, backend::Painter& painter)
{
    // Set before the send, since handlers run inside it; clearing `erased` makes each paint start
    // without a background.
    dialog.painting = &painter;
    dialog.erased = false;
    Guarded([&] {
        detail::Send(&dialog, WM_PAINT);
        // A paint handler that never opened a paint context still gets its background.
        if (!dialog.erased) CPaintDC dc(dialog.Object());
    });
    // Reached after a throwing handler too, because Guarded catches the exception, so the window
    // does not hold on to a painter whose paint is over.
    dialog.painting = nullptr;
}

void Close(Window& dialog)
{
    Guarded([&] { detail::Send(&dialog, WM_CLOSE); });
}

void Key(Window& dialog, DialogKey key)
{
    WORD id = IDOK;
    switch (key) {
    case DialogKey::Cancel: id = IDCANCEL; break;
    case DialogKey::Ok: id = IDOK; break;
    case DialogKey::Help: id = WORD(ID_HELP); break;
    }
    const WORD code = key == DialogKey::Help ? 0 : BN_CLICKED;
    Guarded([&] { detail::Send(&dialog, WM_COMMAND, MAKEWPARAM(id, code)); });
}

void Clicked(Window& control)
{
    Guarded([&] { detail::Notify(control, BN_CLICKED); });
}

void Edited(Window& control)
{
    Guarded([&] { detail::Notify(control, EN_UPDATE); });
}

void SelectionChanged(Window& control)
{
    Guarded([&] { detail::Notify(control, CBN_SELCHANGE); });
}

void DoubleClicked(Window& control)
{
    Guarded([&] { detail::Notify(control, STN_DBLCLK); });
}

void FunctionKey(Window& dialog, unsigned virtualKey)
{
    // The final 1 is the repeat count, which WM_KEYDOWN carries in the low word of lParam.
    Guarded([&] { detail::Send(&dialog, WM_KEYDOWN, virtualKey, 1); });
}

void Resized(Window& dialog, int width, int height)
{
    // Width fills the low 16 bits and height the next 16: 640 by 480 is sent as 0x01E00280. The
    // WORD casts keep a wide value from spilling into the height.
    Guarded([&] { detail::Send(&dialog, WM_SIZE, 0, LPARAM(WORD(width)) | (LPARAM(WORD(height)) << 16)); });
}

void MenuChoice(Window& window, unsigned id)
{
    Guarded([&] { detail::Send(&window, WM_SYSCOMMAND, id, 0); });
}

StaticLook ControlLook(Window& control, backend::Painter& painter, std::uint32_t textColour, std::uint32_t backColour)
{
    // This context carries the default colours to the handler and its choices back, so whatever
    // the handler leaves unset stays as the caller gave it. If the handler throws, the brush stays
    // null.
    CDC dc;
    detail::DcState& state = dc.State();
    state.painter = &painter;
    state.textColor = textColour;
    state.bkColor = backColour;
    StaticLook look;
    Guarded([&] {
        look.brush = reinterpret_cast<HBRUSH>(detail::Send(control.Parent(), WM_CTLCOLOR, reinterpret_cast<WPARAM>(&dc),
                                                           reinterpret_cast<LPARAM>(control.Object())));
    });
    // A borrowed pointer: it is good only as long as the font's data keeps its native font.
    if (state.font && state.font->Data()) look.font = state.font->Data()->native.get();
    look.textColour = state.textColor;
    look.backColour = state.bkColor;
    look.opaqueText = state.bkMode == OPAQUE;
    control.paintedHollow = look.brush == backend::HollowBrush();
    return look;
}

}  // namespace platform::edge
