/*
 * Draws the legend in one row: each look's swatch, framed in the palette's mid colour, then its
 * name. SetLooks repaints only when the list differs.
 */
#include "qt/TreemapLegend.h"

#include <QImage>
#include <QPainter>

namespace quarv {

namespace {

constexpr int kSwatch = 12, kGap = 6, kSpacing = 16, kHeight = 22;

// Painted pixel by pixel as the map paints the look, hatching and all.
QImage Swatch(const tKindGroupLook& look) {
  QImage swatch(kSwatch, kSwatch, QImage::Format_RGB32);
  for (int y = 0; y < kSwatch; ++y)
    for (int x = 0; x < kSwatch; ++x) swatch.setPixel(x, y, look.RgbAt(x, y));
  return swatch;
}

}  // namespace

tTreemapLegend::tTreemapLegend(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void tTreemapLegend::SetLooks(const std::vector<tKindGroupLook>& looks) {
  if (looks == Looks_) return;
  Looks_ = looks;
  update();
}

QSize tTreemapLegend::sizeHint() const { return {200, kHeight}; }

void tTreemapLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int x = kGap;
  // Centres the swatch vertically: at the hinted height of 22, top is (22 - 12) / 2 = 5.
  const int top = (height() - kSwatch) / 2;
  for (const tKindGroupLook& look : Looks_) {
    painter.drawImage(x, top, Swatch(look));
    painter.setPen(palette().color(QPalette::Mid));
    // With a one-pixel pen, an 11 by 11 rectangle covers exactly the 12-pixel swatch.
    painter.drawRect(x, top, kSwatch - 1, kSwatch - 1);
    x += kSwatch + kGap;
    const QString name = QString::fromUtf8(look.Name);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    // The next swatch starts after the name's measured width plus 16 pixels; a name past the right
    // edge is cut off by its rectangle.
    x += painter.fontMetrics().horizontalAdvance(name) + kSpacing;
  }
}

}  // namespace quarv
