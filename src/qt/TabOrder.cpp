/*
 * Orders widgets for reading by their positions in window coordinates: top to bottom by line, then
 * left to right within a line. Two widgets are on the same line when their tops are within 8 of
 * the line's first top. For example, tops 20, 22 and 45 form lines {20, 22} and {45}.
 */
#include "qt/TabOrder.h"

#include <algorithm>

namespace quarv {

std::vector<QWidget*> ByPosition(QWidget& window, std::vector<QWidget*> widgets) {
  // Mapping to the window makes widgets inside different group boxes comparable.
  const auto top = [&window](const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)).y(); };
  const auto left = [&window](const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)).x(); };
  std::sort(widgets.begin(), widgets.end(),
            [&](const QWidget* a, const QWidget* b) { return top(a) < top(b); });
  constexpr int kSameLine = 8;
  for (auto line = widgets.begin(); line != widgets.end();) {
    const int lineTop = top(*line);
    // The list is sorted by top, so the first widget past the tolerance ends the line.
    const auto end = std::find_if(line, widgets.end(),
                                  [&](const QWidget* w) { return top(w) - lineTop > kSameLine; });
    std::sort(line, end, [&](const QWidget* a, const QWidget* b) { return left(a) < left(b); });
    line = end;
  }
  return widgets;
}

}  // namespace quarv
