#pragma once
// Tab follows a window's layout: top to bottom, and left to right along a line.
#include <QWidget>
#include <vector>

namespace quarv {

// The widgets in the order they stand in window: widgets whose tops lie within a few pixels
// of each other form one line.
std::vector<QWidget*> ByPosition(QWidget& window, std::vector<QWidget*> widgets);

}  // namespace quarv
