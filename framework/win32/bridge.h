// What the Win32 backend needs from the framework's side of a window. The backend's files
// include windows.h, whose macros (BOOL, RGB, WM_TIMER, ...) clash with the framework's
// own names, so they reach the framework's types only through this header, which is as
// free of those names as backend.h is.
#pragma once

#include "framework/backend.h"
#include "framework/resource_bundle.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::win32 {

using detail::Window;

// Gives `hwnd` the framework's window for dialog `templateId`, bound through `bind`.
Window& MakeDialogWindow(void* hwnd, int templateId, std::uint32_t style, const std::function<void(Window&)>& bind);
// Registers one of the dialog's controls, in template order.
Window& AddControlWindow(Window& dialog, void* hwnd, ControlKind kind, int id, std::uint32_t style);
// Deletes the framework's side of a control, or of a dialog and all its controls.
void DeleteWindow(Window& window);

void* NativeOf(const Window& window);  // the HWND
int IdOf(const Window& window);
bool IsDialog(const Window& window);
bool IsPushButton(const Window& window);
bool IsStaticText(const Window& window);
bool IsCheckBox(const Window& window);
bool IsComboBox(const Window& window);
bool HasTabStop(const Window& window);
const std::vector<Window*>& ControlsOf(const Window& dialog);

// Dialog units to pixels at 96 dpi as the design's dialog face, SimSun, gives them, for a
// template in `pointSize` points; far edges are converted on their own.
int DesignPixelsX(int units, int pointSize);
int DesignPixelsY(int units, int pointSize);

// WM_QUERYDRAGICON through the dialog's message maps.
const IconData* QueryDragIcon(Window& dialog);

}  // namespace platform::win32
