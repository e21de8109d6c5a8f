#pragma once

#include <QFont>

namespace lumo {

// The font both windows are laid out in: "MS Sans Serif" at 8 points (11 pixels at 96 dots per
// inch). A system without it draws the windows in "Liberation Sans" at the same size instead,
// the font whose measures come nearest (the Debian package depends on it), never in whichever
// sans font fontconfig happens to answer for the design's name.
QFont designFont();

} // namespace lumo
