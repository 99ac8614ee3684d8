// Where the window's controls fall on the background picture, in pixels of the 1x
// picture; the @2x picture doubles them. Everything but the picture's size follows from
// the main window's template in res/sumflash.rc, laid out as the framework lays it out,
// so moving a control there moves its marks here.
#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace artgen {

struct Label {
    const char16_t* text;
    int centreX;
};

struct Layout {
    // A little larger than the window's client area, so no edge of it ever shows.
    QSize picture;

    // The themed group box round the number grid, right and bottom edges exclusive.
    QRect groupBox;

    // The free strip under the number cells, where the counting frame lies.
    int abacusLeft = 0;
    int abacusRight = 0;
    int cellsBottom = 0;

    // The answer's underline: one blue row, outlined two pixels deep all round.
    QRect answerLine;
    int answerLineOutline = 2;

    // The range hints are drawn in white straight onto the picture while paused; the
    // stripe behind them spans these rows.
    int hintBandTop = 0;
    int hintBandBottom = 0;

    // The labels painted beneath the settings fields.
    std::array<Label, 4> labels{};
    int labelInkTop = 0;
    int labelInkBottom = 0;
};

// The main window's layout, from its template in the program's resources.
const Layout& mainWindowLayout();

} // namespace artgen
