/*
 * Turns the main window's dialog template into the pixel positions of the picture's marks. The
 * template is looked up once, controls are converted from dialog units to pixels singly or as the
 * union of a group, and fixed margins are added to fill one Layout. The result is built on the
 * first request and shared by later callers. A missing dialog or control ends the process with
 * status 1, so no caller sees a partly filled layout.
 */
#include "layout.h"

#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "framework/template_geometry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace artgen {

namespace {

constexpr QSize kPictureSize{492, 369};

// The counting frame reaches past the outer cells; the left cell's edge rounds up from
// a half pixel, hence one pixel more on that side.
constexpr int kAbacusOverhangLeft = 15;
constexpr int kAbacusOverhangRight = 14;

// The underline runs along the answer field's foot, inset from its ends.
constexpr int kAnswerLineInsetLeft = 3;
constexpr int kAnswerLineInsetRight = 2;
constexpr int kAnswerLineAboveBottom = 5;

constexpr int kHintBandMargin = 5;

constexpr int kLabelGap = 12;      // from the lowest field's foot to the labels' ink
constexpr int kLabelInkHeight = 18;

struct LabelPlace {
    const char16_t* text;
    int fieldId;
    int nudge; // pixels off the field's centre, as the labels were balanced by eye
};

// derive() pairs these rows with Layout::labels by index, so both need the same number of entries
// in the same order. The texts are literals, so the pointers copied into Label stay valid for the
// whole run.
constexpr LabelPlace kLabelPlaces[] = {
    {u"最大取值", IDC_MAXVALUE, 0},
    {u"运算个数", IDC_COUNT, -2},
    {u"运算时间", IDC_SHOWTIME, -4},
    {u"答案停留时间", IDC_ANSWERTIME, -2},
};

const platform::DialogTemplate& mainTemplate()
{
    for (const platform::DialogTemplate& dialog : SumflashResources().dialogs)
        if (dialog.id == IDD_SUMFLASH_DIALOG)
            return dialog;
    std::fprintf(stderr, "sumflash_artgen: the resources have no main window template\n");
    std::exit(1);
}

CRect controlRect(const platform::DialogTemplate& dialog, int id)
{
    const platform::ControlTemplate* control = platform::FindControlTemplate(dialog, id);
    if (!control) {
        std::fprintf(stderr, "sumflash_artgen: the main window template has no control %d\n", id);
        std::exit(1);
    }
    return platform::DialogUnits::Of(dialog).Rect(*control);
}

// The list must not be empty, because its first control seeds the union. Seeding with a real
// control instead of an empty rectangle keeps the point (0, 0) from being drawn into the result.
CRect unionOf(const platform::DialogTemplate& dialog, std::initializer_list<int> ids)
{
    CRect all = controlRect(dialog, *ids.begin());
    for (int id : ids) {
        const CRect r = controlRect(dialog, id);
        all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                    std::max(all.bottom, r.bottom));
    }
    return all;
}

Layout derive()
{
    const platform::DialogTemplate& dialog = mainTemplate();
    Layout layout;
    layout.picture = kPictureSize;

    const CRect frame = controlRect(dialog, IDC_FRAME);
    // The two-point constructor stores the corners as given, so right() and bottom() return the
    // frame's exclusive edges, and width() is one more than the frame's own width.
    layout.groupBox = QRect(QPoint(frame.left, frame.top), QPoint(frame.right, frame.bottom));

    const CRect cells = unionOf(dialog, {IDC_NUM1, IDC_NUM2, IDC_NUM3, IDC_NUM4, IDC_NUM5, IDC_NUM6, IDC_NUM7, IDC_NUM8});
    layout.abacusLeft = cells.left - kAbacusOverhangLeft;
    layout.abacusRight = cells.right + kAbacusOverhangRight;
    layout.cellsBottom = cells.bottom;

    const CRect answer = controlRect(dialog, IDC_ANSWER);
    // Both corners below share this y, which makes the rectangle exactly one row high: a field
    // ending at 100 gets its line on row 95.
    const int lineY = answer.bottom - kAnswerLineAboveBottom;
    layout.answerLine = QRect(QPoint(answer.left + kAnswerLineInsetLeft, lineY),
                              QPoint(answer.right - kAnswerLineInsetRight, lineY));

    const CRect hints = unionOf(dialog, {IDC_HINT_MAXVALUE, IDC_HINT_COUNT, IDC_HINT_SHOWTIME, IDC_HINT_ANSWERTIME});
    layout.hintBandTop = hints.top - kHintBandMargin;
    layout.hintBandBottom = hints.bottom + kHintBandMargin;

    const CRect fields = unionOf(dialog, {IDC_MAXVALUE, IDC_COUNT, IDC_SHOWTIME, IDC_ANSWERTIME});
    layout.labelInkTop = fields.bottom + kLabelGap;
    layout.labelInkBottom = layout.labelInkTop + kLabelInkHeight;
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        const LabelPlace& place = kLabelPlaces[i];
        const CRect field = controlRect(dialog, place.fieldId);
        // The centre is a whole pixel: a field from 100 to 141 gives 120, and a nudge of -2 moves
        // it to 118.
        layout.labels[i] = {place.text, (field.left + field.right) / 2 + place.nudge};
    }
    return layout;
}

} // namespace

const Layout& mainWindowLayout()
{
    static const Layout layout = derive();
    return layout;
}

} // namespace artgen
