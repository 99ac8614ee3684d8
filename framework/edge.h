// What a backend tells the core and asks of it: the toolkit's events, each of which becomes
// the window's message here, and the few things of the core a backend reads (the resource
// tables, the program's name, the face substitutes, the rule that fits a static control's
// text). A fault in a handler stops at this edge: it is reported to the user and the
// program goes on, with the dispatch state as it was before the event.
// Free of the framework's Windows-like names, as backend.h is.
#pragma once

#include "framework/backend.h"
#include "framework/font_substitutes.h"
#include "framework/resources.h"
#include "framework/spoken_text.h"

#include <string>
#include <string_view>

namespace platform::edge {

using detail::Window;

// A dialog's paint: WM_PAINT, with the background erased once.
void Paint(Window& dialog, backend::Painter& painter);
// The close box: WM_CLOSE.
void Close(Window& dialog);
enum class DialogKey { Cancel,
                       Ok,
                       Help };  // Esc, Enter, F1
void Key(Window& dialog, DialogKey key);
// A button click (BN_CLICKED) and any change of an edit's text (EN_UPDATE), told to the
// control's dialog; the core drops the changes the program's own writes make.
void Clicked(Window& control);
void Edited(Window& control);
// The user's choice of another item in a combo box: CBN_SELCHANGE.
void SelectionChanged(Window& control);
// A double-click on a static control with SS_NOTIFY: STN_DBLCLK.
void DoubleClicked(Window& control);
// A function key from F2 to F12 in the dialog, whichever control has the focus, or Space
// while the dialog itself has the focus: WM_KEYDOWN to the dialog, wParam the virtual key
// (VK_F1 + n - 1 for Fn, VK_SPACE).
void FunctionKey(Window& dialog, unsigned virtualKey);
// The dialog's client area, in pixels, after a change of size: WM_SIZE.
void Resized(Window& dialog, int width, int height);
// A choice from the window's menu (backend::SetWindowMenu): WM_SYSCOMMAND.
void MenuChoice(Window& window, unsigned id);

// What a static control draws with, as its dialog's WM_CTLCOLOR handler sets it.
struct StaticLook {
    const BrushData* brush = nullptr;  // null or hollow: no background
    const backend::NativeFont* font = nullptr;  // null: the dialog's font
    std::uint32_t textColour = 0;
    std::uint32_t backColour = 0;
    bool opaqueText = true;
};
StaticLook ControlLook(Window& control, backend::Painter& painter, std::uint32_t textColour, std::uint32_t backColour);

// The wake-up backend::ArmWakeUpAt asked for: delivers the timer ticks that are due.
void WakeUp();

// Runs `handler` for one toolkit event; a fault it raises is reported and ends there.
void Guarded(const std::function<void()>& handler);

// --- What a backend asks of the core -------------------------------------------------
// The resource tables the program installed, for a backend that reads its resources from
// them (resources.h): null where they have no such entry.
using platform::FindDialogTemplate;
using platform::FindFile;
using platform::FindString;
using platform::FindVersionInfo;
// The faces the look asks for that a system may lack, and their stand-ins.
using platform::FaceSubstitutes;
// The application object's name, else the executable's base name.
std::u16string ApplicationName();

// What a screen reader reads for a control's text (spoken_text.h).
using detail::SpokenText;

// How a single-line static control (SS_CENTERIMAGE) fits text wider than itself, the same
// on every backend: the text shrinks until it fits whole on one line; once that line would
// be smaller than kSmallestReadablePixels, it wraps onto two lines instead, split at the
// middle, at the largest size at which both fit. The backend measures and draws.
constexpr int kSmallestReadablePixels = 13;
bool FitsTextToOneLine(const Window& control);
struct TextExtent {
    int width;   // of the widest line
    int height;  // of all the lines
};
struct FittedText {
    int pixelSize;
    std::u16string text;  // two lines are split by '\n'
    bool twoLines;
};
// `measure` gives the extent of a text in the control's font at a pixel size; `pixelSize`
// is that font's own size, and `width` and `height` the control's.
FittedText FitText(std::u16string_view text, int width, int height, int pixelSize,
                   const std::function<TextExtent(int pixelSize, std::u16string_view text)>& measure);

}  // namespace platform::edge
