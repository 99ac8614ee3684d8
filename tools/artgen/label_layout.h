// The settings labels as ink outlines, ready to paint as marks.
#pragma once

#include <QFont>
#include <QPainterPath>

#include <vector>

namespace artgen {

// One path per label, in 1x picture pixels. All four share one size and one
// baseline, chosen so that their ink together spans the label band exactly;
// each is centred under its field.
std::vector<QPainterPath> settingsLabelPaths(const QFont& font);

} // namespace artgen
