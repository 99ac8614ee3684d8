/*
 * Turns each dialog and its controls into text records, converting dialog units to pixels with the
 * units of that dialog's own font.
 */
#include "layout_writer.h"

#include "framework/template_geometry.h"

namespace rc2cpp {

std::string generateLayout(const Script& script)
{
    std::string out = "# Client rectangles in pixels at 96 dpi and pixel ratio 1, written by rc2cpp from " +
                      script.path.filename().string() + ".\n";
    out += "# dialog <id> <width> <height>\n# control <dialog id> <id> <left> <top> <width> <height>\n";
    for (const Dialog& dialog : script.dialogs) {
        // Units depend on the font, so they are worked out per dialog; size 0 stands for a dialog
        // that names no font.
        const platform::DialogUnits units = platform::DialogUnits::ForFont(dialog.font ? dialog.font->pointSize : 0);
        out += "dialog " + std::to_string(dialog.id) + ' ' + std::to_string(units.X(dialog.rect.cx)) + ' ' +
               std::to_string(units.Y(dialog.rect.cy)) + '\n';
        for (const Control& control : dialog.controls) {
            const Rect& r = control.rect;
            // The size written below is taken from this converted rectangle, so it agrees with the
            // pixel edges.
            const CRect place = units.Rect(r.x, r.y, r.cx, r.cy);
            out += "control " + std::to_string(dialog.id) + ' ' + std::to_string(control.id) + ' ' +
                   std::to_string(place.left) + ' ' + std::to_string(place.top) + ' ' +
                   std::to_string(place.Width()) + ' ' + std::to_string(place.Height()) + '\n';
        }
    }
    return out;
}

}  // namespace rc2cpp
