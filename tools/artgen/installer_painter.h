// The installer's own pictures, from the program's art: its pale squared-paper ground, the
// slate stripe of the settings, and the icon.
#pragma once

#include <QImage>
#include <QSize>

namespace artgen {

// The sizes NSIS's Modern UI shows them at on a 96-dpi screen; it stretches a picture to
// its place and takes no other density.
inline constexpr QSize kInstallerWelcomeSize{164, 314};
inline constexpr QSize kInstallerHeaderSize{150, 57};

// The welcome and finish pages' picture, down their left side.
QImage paintInstallerWelcome();
// The other pages' header picture, at the header's left beside the page's title.
QImage paintInstallerHeader();

} // namespace artgen
