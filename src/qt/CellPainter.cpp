/*
 * Turns the core's cell plan into QPainter calls: its symbolic colours become palette roles, its
 * rectangles (Right and Bottom exclusive) QRects, and its point triples polygons.
 */
#include "qt/CellPainter.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace quarv {

namespace {

QColor ColorOf(tDrawColor color, const QPalette& palette) {
  switch (color) {
    case tDrawColor::BtnFace:
      return palette.color(QPalette::Button);
    case tDrawColor::Highlight:
      return palette.color(QPalette::Highlight);
    case tDrawColor::HighlightText:
      return palette.color(QPalette::HighlightedText);
    case tDrawColor::Window:
      return palette.color(QPalette::Base);
    case tDrawColor::WindowText:
      return palette.color(QPalette::Text);
    case tDrawColor::BtnHighlight:
      return palette.color(QPalette::Light);
    case tDrawColor::BtnShadow:
      return palette.color(QPalette::Dark);
    case tDrawColor::Black:
      break;
  }
  // Black, and any value the switch does not name, give plain black.
  return Qt::black;
}

QRect QRectOf(const tDrawRect& r) {
  // Right minus Left is the width: a rectangle from 10 to 30 starts at 10 and is 20 wide.
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

QPolygon PolygonOf(const std::array<tDrawPoint, 3>& points) {
  QPolygon polygon;
  for (const tDrawPoint& p : points) polygon << QPoint(p.X, p.Y);
  return polygon;
}

}  // namespace

tDrawRect DrawRectOf(const QRect& rect) {
  // Built from left plus width, not QRect::right(), which is one less, so the result is QRectOf's
  // inverse.
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void PaintCell(QPainter& painter, const tCellDrawing& plan, const tDrawRect& rect,
               const QString& text, const QPalette& palette) {
  // Saved and restored so that pen, brush, clip and render hints do not carry into the next cell.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRectOf(rect), ColorOf(plan.Background, palette));
  if (plan.RaisedEdge) {
    painter.setPen(ColorOf(tDrawColor::BtnHighlight, palette));
    painter.drawPolyline(PolygonOf(plan.LightEdge));
    painter.setPen(ColorOf(tDrawColor::BtnShadow, palette));
    painter.drawPolyline(PolygonOf(plan.ShadowEdge));
  }
  // The clip is set after the edges, so it only keeps the text inside the cell.
  painter.setClipRect(QRectOf(rect));
  painter.setPen(ColorOf(plan.Text, palette));
  // TextY is the text's top; drawText wants the baseline, so the font's ascent is added.
  painter.drawText(plan.TextX, plan.TextY + painter.fontMetrics().ascent(), text);
  if (plan.Arrow) {
    painter.fillRect(QRectOf(plan.ArrowBox), ColorOf(tDrawColor::BtnFace, palette));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(PolygonOf(plan.Triangle));
  }
  painter.restore();
}

}  // namespace quarv
