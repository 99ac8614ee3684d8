// The seam between the framework's core and a toolkit backend: everything the core asks
// of the toolkit. Each backend (framework/qt/, framework/win32/) implements every function
// here in its own platform's way, and defines the opaque types below; it reports the
// toolkit's events back, and asks the core what it needs, through edge.h.
//
// Deliberately free of the framework's Windows-like names (no wintypes.h), so a backend
// that includes a toolkit's own windows.h can include this header too. Windows are the
// core's `platform::detail::Window`, passed by pointer or reference; colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct IconData;   // an icon, shared for the program's lifetime
struct BrushData;  // a brush

namespace platform {
namespace detail {
class Window;
}
}  // namespace platform

namespace platform::backend {

using detail::Window;

// In pixels; right and bottom are exclusive.
struct PixelRect {
    int left, top, right, bottom;
};

// Defined by the backend.
struct Painter;      // what one paint draws with
struct NativeFont;   // a resolved font
struct Picture;      // a decoded bitmap
class ModalLoop;     // a nested event loop

// The standard icon's size in pixels at 96 dots per inch: what an icon control shows.
constexpr int kIconPixels = 32;

// --- Application ---------------------------------------------------------------------
// Starts the toolkit and does the start-up work it needs (the program's name and the
// toolkit's translations on Qt, the common controls on Windows), calls `start` (which
// builds the first windows) and, when it returns true, runs the event loop until the
// program quits.
void RunEventLoop(int argc, char** argv, const std::function<bool()>& start);
// The executable's file name without its extension.
std::u16string ExecutableBaseName();

// --- Resources -----------------------------------------------------------------------
// Each backend reads the program's resources from where its build puts them: the resource
// tables (edge.h's lookups) on Qt, the executable's own resources (windres) on Windows.
// String resource `id`; none when the resources have no such string.
std::optional<std::u16string> LoadResourceString(unsigned id);
// Bitmap resource `id`; null when the resources have none.
std::shared_ptr<const Picture> LoadResourcePicture(unsigned id);
// Icon resource `id`, shared for the program's lifetime; null when there is none.
const IconData* LoadIcon(unsigned id);
// The bytes of WAVE resource `id` (a RIFF file as the build embedded it); empty when there
// is none. They last as long as the program.
std::span<const unsigned char> LoadResourceWave(unsigned id);

// --- Windows -------------------------------------------------------------------------
// Builds a hidden dialog and its controls from dialog resource `templateId`, owned by
// `owner` (may be null), and returns its window, the controls registered with it in
// template order; null when the resources have no such template. `bind` is called with
// the dialog's window before any control is registered.
Window* CreateDialogWindow(int templateId, Window* owner, const std::function<void(Window&)>& bind);
// Gives the focus to the first enabled, shown tab stop, its text selected.
void FocusFirstTabStop(Window& dialog);
// Centres the dialog over `owner`, or the screen.
void PlaceCentred(Window& dialog, Window* owner);
// Removes the window; `later` when the toolkit is still inside one of its events.
void DestroyNativeWindow(Window& window, bool later);

std::u16string GetText(const Window& window);
// The edit's change this causes may be reported; the core drops it.
void SetText(Window& window, std::u16string_view text);
void SetShown(Window& window, bool shown);
bool IsShown(const Window& window);       // not hidden itself
bool IsVisible(const Window& window);     // and its dialog too
bool IsMinimized(const Window& window);
void Focus(Window& window);
Window* FocusedWindow();
PixelRect ScreenRect(const Window& window);  // top-level windows: with their frame
PixelRect ClientRect(const Window& window);
// Where the window's client origin lies on the screen.
void ClientOrigin(const Window& window, int& x, int& y);
// Null: the whole window.
void Invalidate(Window& window, const PixelRect* area);
// Paints what is invalid in the window now, before returning; for a control, what is
// invalid in its dialog first.
void PaintNow(Window& window);
// Where the dialog's template puts control `controlId` (0: the client area), in the dialog's
// pixels at its present scale; false when the template has no such control.
bool TemplatePlace(const Window& dialog, int controlId, PixelRect& place);
void SetWindowIcons(Window& window, const IconData* big, const IconData* small);
// Edits: selects [start, end), end -1 meaning to the end.
void SelectText(Window& edit, int start, int end);
// The window manager's move, or else the keyboard's.
void BeginWindowMove(Window& dialog);
// Puts a control at `rect` in its dialog's client pixels, or a dialog at `rect` on the
// screen, its frame included (as ScreenRect gives it); a dialog keeps within its size limits.
// A combo box's rect holds its dropped list, as in a template: the closed box is as tall as
// its font makes it.
void PlaceWindow(Window& window, const PixelRect& rect);
// Shows the dialog alone over its whole screen, without its frame; or back as it was, in
// its place and size. Its client size changes reach the core as edge::Resized.
void SetFullScreen(Window& dialog, bool fullScreen);
// Combo boxes: appends an item, selects one (-1: none; raises no notification), and tells
// the selected one (-1: none).
void AddListItem(Window& combo, std::u16string_view text);
void SelectListItem(Window& combo, int index);
int SelectedListItem(const Window& combo);
// Check boxes; setting the check raises no notification.
void SetChecked(Window& box, bool checked);
bool IsChecked(const Window& box);
// The refresh rate of the screen the window is on, in thousandths of a hertz; 0 when the
// system does not tell it.
int RefreshMilliHz(const Window& window);
// The dots per inch of the window's pixels: on Windows its screen's; with Qt always 96, its
// pixels being device-independent.
int WindowDpi(const Window& window);

// --- Modal loops ---------------------------------------------------------------------
// Makes `dialog` application-modal, shows it and runs a loop until EndModalLoop; `running`
// points at the loop meanwhile. Returns the code EndModalLoop gave.
int RunModalLoop(Window& dialog, ModalLoop*& running);
void EndModalLoop(ModalLoop& loop, int code);

// --- Window menu and message boxes ---------------------------------------------------
struct MenuEntry {
    bool separator;
    unsigned id;
    std::u16string_view text;  // "label\tshortcut"
};
// The window's menu, whole, each time it changes: the standard entries (move and close,
// with the system's command ids) and the program's. Each backend shows it its own way:
// the system's window menu on Windows, which has the standard entries already; on Qt a
// popup on right-click, the Menu key and Shift+F10. A choice reaches the core once the
// menu has closed, as edge::MenuChoice(window, id).
void SetWindowMenu(Window& window, std::span<const MenuEntry> entries);
// A modal warning box with one OK button, over `owner` or the active window.
void ShowWarningBox(Window* owner, std::u16string_view title, std::u16string_view text);
// The same, as a question with 是 and 否 (the system's own words for them); true for 是.
bool AskYesNo(Window* owner, std::u16string_view title, std::u16string_view text);

// --- Time ----------------------------------------------------------------------------
// The steady clock in microseconds, from an arbitrary start.
long long SteadyNowUs();
// Calls edge::WakeUp() once, when SteadyNowUs() reaches `dueUs` (at once if it has);
// replaces any earlier request.
void ArmWakeUpAt(long long dueUs);
void DisarmWakeUp();
// Whether a core of the machine is idle now. Where none is, waiting out a timer's last
// moment awake takes the time that the program, and the screen's server, need next.
bool IdleCoreNow();
// Asked while a one-tick timer is pending (a flash round plays) and released after: the
// system's finest timer resolution and its scheduling class for timed media, where it has
// them.
void KeepTimePrecisely(bool precisely);

// --- Sound ---------------------------------------------------------------------------
// Sounds are mono 16-bit samples at kSoundRate. A thread of the backend's own keeps one
// stream open to the system's sound server (PulseAudio on Linux; WASAPI in shared mode on
// Windows, waveOut where WASAPI will not open) and mixes into it what is due, so no call
// here waits for the device or the server.
constexpr int kSoundRate = 48'000;
using SoundSamples = std::shared_ptr<const std::vector<std::int16_t>>;

enum class SoundOutState { Opening, Ready, Unavailable };
// Starts opening the output on the first call; never waits. Unavailable when there is no
// device or the server refused, `why` then in the system's words (may be empty).
SoundOutState SoundOut(std::u16string& why);
// Plays `samples` so that the first is heard when SteadyNowUs() reaches `startUs`, placed
// by the device's own clock and latency, not by when a buffer happens to be written. Sounds
// overlapping in time are mixed. One the output can no longer start on time starts as
// soon as it can, unless it would be more than `dropIfLateUs` late (-1: never dropped),
// and is then not played. Returns when its first sample will be heard, on SteadyNowUs()'s
// clock; -1 when it is dropped or the output is unavailable.
long long PlaySoundAt(const SoundSamples& samples, long long startUs, long long dropIfLateUs);
// Silences every sound queued or playing; the stream stays open.
void StopSounds();

// --- Drawing -------------------------------------------------------------------------
// Null faces fall back as the backend sees fit; weight 0 is the face's own.
std::shared_ptr<const NativeFont> ResolveFont(std::u16string_view face, int pixelHeight, int weight, bool italic);
// Copies the picture's block at (xSource, ySource) to (x, y); only what the picture has.
void DrawPicture(Painter& painter, const Picture& picture, int x, int y, int width, int height, int xSource, int ySource);
void DrawIconAt(Painter& painter, const IconData& icon, int x, int y, int size);
void FillRect(Painter& painter, const PixelRect& rect, std::uint32_t colour);
// Fills `rect` with the picture repeated from the window's origin, at the window's scale, as
// a pattern brush does.
void TilePicture(Painter& painter, const Picture& picture, const PixelRect& rect);
// The dialog face's brush and the hollow one; both live as long as the program.
const BrushData* DialogBrush();
const BrushData* HollowBrush();
std::uint32_t BrushColour(const BrushData& brush);

// --- Accessibility -------------------------------------------------------------------
// What assistive technology reads for a window besides its role and text: a name in place
// of the one its text gives (for a field whose label is painted, not a control), and a
// description. An empty string takes either away again.
void SetAccessibleName(Window& window, std::u16string_view name);
void SetAccessibleDescription(Window& window, std::u16string_view description);
// The tip shown while the pointer rests on the window; empty: none.
void SetToolTip(Window& window, std::u16string_view text);

}  // namespace platform::backend

// --- The user's files and the save dialog ----------------------------------------------
// The core's user_files.h and save_dialog.h over these: the core makes the messages, a
// backend does the file system's work on its platform's own calls and says how it ended.
#include "framework/file_error.h"

#include <cstddef>

namespace platform::backend {

// How a file call ended: the kind of failure and the system's own code (errno on Linux,
// GetLastError on Windows), both 0 when it worked. Paths are whole, in the platform's form.
struct FileOutcome {
    FileError error = FileError::none;
    long systemCode = 0;
};

// The folder `name` in the user's data folder, as the platform names such folders: on
// Linux in `$XDG_DATA_HOME` (when absolute) or else `$HOME/.local/share`, in lower case; on
// Windows in `%APPDATA%` (when absolute) or else the roaming application data known folder.
// Read from the environment only; none when there is no home.
std::optional<std::u16string> UserDataFolder(std::u16string_view name);
// `file` in `folder`, joined with the platform's separator.
std::u16string PathInFolder(std::u16string_view folder, std::u16string_view file);
// Makes the folder `file` lies in, with its parents, where they are missing.
FileOutcome MakeFoldersFor(std::u16string_view file);
// Opens `file` for appending (making it), takes an exclusive lock on it, writes `line` (which
// ends in its newline) in one call, after a newline when the file's last byte is not one, or
// after `header` when the file is empty; flushes it to the disk, unlocks and closes. The lock
// holds other writers of any process.
FileOutcome AppendFileLine(std::u16string_view file, std::string_view line, std::string_view header);
// The whole file into `bytes`, under a shared lock. A missing file or folder gives none and
// no failure; more than `maxBytes` is FileError::tooLarge.
FileOutcome ReadFileBytes(std::u16string_view file, std::size_t maxBytes, std::string& bytes);
// Writes `bytes` to `file`.tmp-<process id>, flushes it to the disk and renames it over
// `file`; on failure removes the temporary file and leaves `file` as it was.
FileOutcome ReplaceFileBytes(std::u16string_view file, std::string_view bytes);

struct SaveFilter {
    std::u16string_view description;  // "制表符分隔文本 (*.tsv)"
    std::u16string_view patterns;     // "*.tsv", several separated by ';'
};
// The system's own modal save dialog over `owner` (null: the active window), starting at
// `fileName`; `defaultExtension` (without its dot, may be empty) is added to a name typed
// without one. Asks before replacing a file when `confirmOverwrite`. The chosen path, or
// none when the user cancels.
std::optional<std::u16string> ShowSaveDialog(Window* owner, std::u16string_view fileName,
                                             std::u16string_view defaultExtension,
                                             std::span<const SaveFilter> filters, bool confirmOverwrite);

}  // namespace platform::backend
