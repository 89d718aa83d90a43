#pragma once
// The windows' fonts: "Courier New" and "MS Sans Serif" where they are installed, else
// their metric twins from fonts-liberation.
#include <QFont>

namespace quarv {

// The output window's grid: Courier New, characters 11 pixels high.
QFont GridFont();
// The parameter window: MS Sans Serif, 8 points.
QFont ParamFont();
// The delete-options dialog: MS Sans Serif, characters 11 pixels high.
QFont DialogFont();

}  // namespace quarv
