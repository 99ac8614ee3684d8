// What the Win32 backend needs from the framework's side of a window. The backend's files
// include windows.h, whose macros (BOOL, RGB, WM_TIMER, ...) clash with the framework's
// own names, so they reach the framework's types only through this header, which is as
// free of those names as backend.h is.
#pragma once

#include "framework/backend.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::win32 {

using detail::Window;

// clang-format off: kept on one line as in resource_bundle.h
enum class ControlKind { Static, Edit, PushButton, GroupBox, Icon, ComboBox, CheckBox };
// clang-format on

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

// A dialog template from the resource tables as the dialog manager reads it (an in-memory
// DLGTEMPLATEEX), for dialogs that the executable's resources do not hold.
std::vector<std::uint16_t> DialogTemplateBytes(const DialogTemplate& t);

// WM_QUERYDRAGICON through the dialog's message maps.
const IconData* QueryDragIcon(Window& dialog);

}  // namespace platform::win32
