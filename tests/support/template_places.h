// Where the main window's controls lie in client pixels, taken from the translated
// template and laid out as the framework lays it out, so that the tests follow the
// script wherever it moves a control.
#pragma once

#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "framework/template_geometry.h"

#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

inline const platform::DialogTemplate& MainWindowTemplate()
{
    const auto& dialogs = SumflashResources().dialogs;
    const auto found = std::ranges::find(dialogs, int(IDD_SUMFLASH_DIALOG), &platform::DialogTemplate::id);
    if (found == dialogs.end()) qFatal("the resources have no main window template");
    return *found;
}

// Control `id`'s rectangle in the main window's client area.
inline QRect PlaceOf(int id)
{
    const platform::DialogTemplate& dialog = MainWindowTemplate();
    const platform::ControlTemplate* control = platform::FindControlTemplate(dialog, id);
    if (!control) qFatal("the main window template has no control %d", id);
    const CRect r = platform::DialogUnits::Of(dialog).Rect(*control);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The same rectangle grown by a pixel at the right and the bottom: from the control's
// first pixel to the first beyond it, both included.
inline QRect PlaceWithFarEdges(int id)
{
    return PlaceOf(id).adjusted(0, 0, 1, 1);
}

// Control `id`'s rectangle in exact, fractional pixels, widened to whole ones: from the
// first pixel it touches to the last, both included.
inline QRect PlaceOutward(int id)
{
    const platform::DialogTemplate& dialog = MainWindowTemplate();
    const platform::ControlTemplate* control = platform::FindControlTemplate(dialog, id);
    if (!control) qFatal("the main window template has no control %d", id);
    const platform::DialogUnits units = platform::DialogUnits::Of(dialog);
    const double perX = units.baseX / 4.0, perY = units.baseY / 8.0;
    return QRect(QPoint(int(std::floor(control->x * perX)), int(std::floor(control->y * perY))),
                 QPoint(int(std::ceil((control->x + control->cx) * perX)),
                        int(std::ceil((control->y + control->cy) * perY))));
}

// The main window's client area.
inline QRect ClientArea()
{
    const platform::DialogTemplate& dialog = MainWindowTemplate();
    const platform::DialogUnits units = platform::DialogUnits::Of(dialog);
    return QRect(0, 0, units.X(dialog.cx), units.Y(dialog.cy));
}
