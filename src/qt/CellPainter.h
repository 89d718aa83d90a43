#pragma once
// Paints what the core's cell drawing plan says, nothing more.
#include <QString>

#include "sortgrid/CellDrawing.h"

class QPainter;
class QPalette;
class QRect;

namespace quarv {

// The cell's rectangle in the plan's terms (Right and Bottom just outside).
tDrawRect DrawRectOf(const QRect& rect);

void PaintCell(QPainter& painter, const tCellDrawing& plan, const tDrawRect& rect,
               const QString& text, const QPalette& palette);

}  // namespace quarv
