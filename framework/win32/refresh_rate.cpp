// The refresh rate of a window's screen, exactly: the display configuration gives it as a
// fraction (59.94 Hz is 60000/1001); the display mode only in whole hertz, which drifts a
// frame from the screen's in about four seconds.
#include "framework/win32/native.h"

#include <vector>

namespace platform::backend {

using namespace platform::win32;

namespace {
int MilliHz(UINT32 numerator, UINT32 denominator)
{
    if (denominator == 0 || numerator == 0) return 0;
    return int((std::uint64_t(numerator) * 1000 + denominator / 2) / denominator);
}

// From the active display paths, the one whose source is the monitor named `device`.
int ConfiguredMilliHz(const wchar_t* device)
{
    UINT32 paths = 0, modes = 0;
    if (GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &paths, &modes) != ERROR_SUCCESS) return 0;
    std::vector<DISPLAYCONFIG_PATH_INFO> path(paths);
    std::vector<DISPLAYCONFIG_MODE_INFO> mode(modes);
    if (QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &paths, path.data(), &modes, mode.data(), nullptr) != ERROR_SUCCESS) return 0;
    for (UINT32 i = 0; i < paths; ++i) {
        DISPLAYCONFIG_SOURCE_DEVICE_NAME source{};
        source.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME;
        source.header.size = sizeof source;
        source.header.adapterId = path[i].sourceInfo.adapterId;
        source.header.id = path[i].sourceInfo.id;
        if (DisplayConfigGetDeviceInfo(&source.header) != ERROR_SUCCESS || lstrcmpiW(source.viewGdiDeviceName, device) != 0) continue;
        const DISPLAYCONFIG_RATIONAL& rate = path[i].targetInfo.refreshRate;
        return MilliHz(rate.Numerator, rate.Denominator);
    }
    return 0;
}
}  // namespace

int RefreshMilliHz(const Window& window)
{
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(Hwnd(window), MONITOR_DEFAULTTONEAREST), &monitor)) return 0;
    if (const int exact = ConfiguredMilliHz(monitor.szDevice)) return exact;
    DEVMODEW displayMode{};
    displayMode.dmSize = sizeof displayMode;
    if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &displayMode)) return 0;
    // 0 and 1 stand for the hardware's default rate, which the system does not name.
    return displayMode.dmDisplayFrequency > 1 ? int(displayMode.dmDisplayFrequency) * 1000 : 0;
}

}  // namespace platform::backend
