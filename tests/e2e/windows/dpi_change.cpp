// A dialog moved to a monitor of another scale, as Windows tells it with WM_DPICHANGED:
// under Wine every monitor has the one scale, so the message is sent as the system sends
// it. The main window and the About box, built by the backend from the executable's own
// templates, take the suggested rectangle and lay themselves out again at the new scale:
// each control at its template's place, the dialog face and the icons at the new sizes.
// Scales up, down and back, so nothing is scaled twice. And the flash trainer, which lays
// itself out for its size, does so from its template's places at the new scale. Prints each
// failure; exits 1 on any.
#include "framework/win32/native.h"
#include "res/resource.h"
#include "tests/e2e/windows/flash_trainer_window.h"

#include <cstdio>

namespace {

struct Case {
    const char* what;
    int templateId;
    int childIndex;  // a control, in template order
    int dpi;
    SIZE client;
    RECT control;  // in client pixels
    int fontHeight;
};

// The main window's largest-value field is 32, 195, 40, 14 dialog units: 48, 293, 108, 314 at
// 96 dpi. The About box's text is 49, 21, 145, 38 units: 74, 32, 291, 89.
constexpr Case kCases[] = {
    {"main window at 192 dpi", IDD_SUMFLASH_DIALOG, 9, 192, {982, 730}, {96, 586, 216, 628}, 24},
    {"main window at 144 dpi", IDD_SUMFLASH_DIALOG, 9, 144, {737, 548}, {72, 440, 162, 471}, 18},
    {"main window back at 96 dpi", IDD_SUMFLASH_DIALOG, 9, 96, {491, 365}, {48, 293, 108, 314}, 12},
    {"About box at 144 dpi", IDD_ABOUTBOX, 1, 144, {473, 188}, {111, 48, 437, 134}, 18},
    {"About box at 240 dpi", IDD_ABOUTBOX, 1, 240, {788, 313}, {185, 80, 728, 223}, 30},
};
// The About box's icon sits at 11, 17 units (17, 26 at 96 dpi), as large as its icon.
constexpr POINT kAboutIcon{17, 26};

int g_failures = 0;

void Check(bool ok, const Case& c, const char* what, long actual, long expected)
{
    if (ok) return;
    std::printf("FAIL: %s: %s is %ld, expected %ld\n", c.what, what, actual, expected);
    ++g_failures;
}

HWND Dialog(int templateId)
{
    static HWND made[2] = {};
    HWND& hwnd = made[templateId == IDD_ABOUTBOX ? 1 : 0];
    if (!hwnd) {
        platform::detail::Window* window =
            platform::backend::CreateDialogWindow(templateId, nullptr, [](platform::detail::Window&) {});
        if (window) hwnd = platform::win32::Hwnd(*window);
    }
    return hwnd;
}

int IconSize(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return int(bitmap.bmWidth);
}

void Run(const Case& c)
{
    HWND dialog = Dialog(c.templateId);
    if (!dialog) {
        std::printf("FAIL: %s: no dialog from template %d\n", c.what, c.templateId);
        ++g_failures;
        return;
    }
    // The system's suggestion: the frame round the new client size, moved a little.
    RECT window{};
    GetWindowRect(dialog, &window);
    RECT suggested{0, 0, c.client.cx, c.client.cy};
    AdjustWindowRectEx(&suggested, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    OffsetRect(&suggested, window.left + 10 - suggested.left, window.top + 20 - suggested.top);
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), LPARAM(&suggested));

    GetWindowRect(dialog, &window);
    Check(EqualRect(&window, &suggested) != FALSE, c, "the window's left edge", window.left, suggested.left);
    RECT client{};
    GetClientRect(dialog, &client);
    Check(client.right == c.client.cx, c, "the client width", client.right, c.client.cx);
    Check(client.bottom == c.client.cy, c, "the client height", client.bottom, c.client.cy);

    HWND control = GetWindow(dialog, GW_CHILD);
    for (int i = 0; control && i < c.childIndex; ++i) control = GetWindow(control, GW_HWNDNEXT);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    Check(place.left == c.control.left, c, "the control's left", place.left, c.control.left);
    Check(place.top == c.control.top, c, "the control's top", place.top, c.control.top);
    Check(place.right == c.control.right, c, "the control's right", place.right, c.control.right);
    Check(place.bottom == c.control.bottom, c, "the control's bottom", place.bottom, c.control.bottom);

    LOGFONTW font{};
    GetObjectW(HFONT(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
    Check(-font.lfHeight == c.fontHeight, c, "the dialog face's height", -font.lfHeight, c.fontHeight);

    const int smallIcon = IconSize(HICON(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0)));
    const int expectedSmall = platform::win32::MetricForDpi(SM_CXSMICON, c.dpi);
    Check(smallIcon == expectedSmall, c, "the small icon's size", smallIcon, expectedSmall);
    if (c.templateId == IDD_ABOUTBOX) {
        HWND icon = GetWindow(dialog, GW_CHILD);
        const int size = MulDiv(32, c.dpi, 96);
        const int shown = IconSize(HICON(SendMessageW(icon, STM_GETICON, 0, 0)));
        Check(shown == size, c, "the About icon's size", shown, size);
        GetWindowRect(icon, &place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        const RECT expected{MulDiv(kAboutIcon.x, c.dpi, 96), MulDiv(kAboutIcon.y, c.dpi, 96), 0, 0};
        Check(place.left == expected.left, c, "the icon's left", place.left, expected.left);
        Check(place.top == expected.top, c, "the icon's top", place.top, expected.top);
        Check(place.right - place.left == size, c, "the icon's width", place.right - place.left, size);
        Check(place.bottom - place.top == size, c, "the icon's height", place.bottom - place.top, size);
    }
}

RECT PlaceIn(HWND dialog, int id)
{
    RECT place{};
    GetWindowRect(GetDlgItem(dialog, id), &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void CheckPlace(const char* what, const RECT& place, const RECT& expected)
{
    if (EqualRect(&place, &expected)) return;
    std::printf("FAIL: %s is %ld, %ld, %ld, %ld, expected %ld, %ld, %ld, %ld\n", what, place.left, place.top,
                place.right, place.bottom, expected.left, expected.top, expected.right, expected.bottom);
    ++g_failures;
}

// The trainer moved to a 144-dpi screen, the system suggesting a client 60 × 30 pixels larger
// than its template's there: the display takes the growth, the start button keeps its width
// and moves down and right by it, keeping to the right edge. At 96 dpi the template's client is 491 × 392, the display 11, 11, 480,
// 155 and the start button 375, 165, 480, 186.
void TrainerLaysItselfOutAtTheNewScale()
{
    HWND dialog = static_cast<HWND>(MakeFlashTrainer());
    if (!dialog) {
        std::printf("FAIL: the trainer was not made\n");
        ++g_failures;
        return;
    }
    const auto at144 = [](int designed) { return MulDiv(designed, 144, 96); };
    const int grow = 60, lower = 30;
    RECT suggested{0, 0, at144(491) + grow, at144(392) + lower};
    AdjustWindowRectEx(&suggested, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), LPARAM(&suggested));
    CheckPlace("the trainer's display at 144 dpi", PlaceIn(dialog, IDC_FLASH_DISPLAY),
               {at144(11), at144(11), at144(480) + grow, at144(155) + lower});
    CheckPlace("the trainer's start button at 144 dpi", PlaceIn(dialog, IDC_FLASH_START),
               {at144(375) + grow, at144(165) + lower, at144(480) + grow, at144(186) + lower});
    DestroyFlashTrainer();
}

}  // namespace

int main()
{
    platform::win32::BecomeDpiAware();
    for (int templateId : {IDD_SUMFLASH_DIALOG, IDD_ABOUTBOX}) {
        HWND dialog = Dialog(templateId);
        const IconData* icon = platform::backend::LoadIcon(IDR_MAINFRAME);
        if (dialog && icon) platform::backend::SetWindowIcons(*platform::win32::WindowOf(dialog), icon, icon);
    }
    for (const Case& c : kCases) Run(c);
    TrainerLaysItselfOutAtTheNewScale();
    if (g_failures == 0) std::printf("every dialog laid out again at each new scale\n");
    return g_failures ? 1 : 0;
}
