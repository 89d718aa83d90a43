/*
 * Shows the form's picture with the form's outlined tiles over it, and passes mouse, context menu
 * and resize events to callbacks the owner sets. The image only wraps the form's pixels, so
 * ShowPicture must run again whenever they change.
 */
#include "qt/TreemapView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quarv {

tTreemapView::tTreemapView(const TTreemapForm& form, QWidget* parent)
    : QWidget(parent), Form_(form) {
  setMouseTracking(true);
  // paintEvent fills the whole widget with the window colour first, so Qt need not clear it
  // beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 40);
}

void tTreemapView::ShowPicture() {
  const tTreemapPicture& picture = Form_.Picture();
  // This QImage constructor does not copy the data, so the form's buffer must stay in place until
  // the next ShowPicture. At four bytes a pixel, a 300-pixel-wide picture has rows of 1200 bytes.
  Image_ = picture.Pixels.empty()
               ? QImage()
               : QImage(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width,
                        picture.Height, picture.Width * 4, QImage::Format_RGB32);
  update();
}

void tTreemapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.drawImage(0, 0, Image_);
  // The map text shows only while there is no picture.
  if (Image_.isNull() && !Form_.MapText.empty())
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(Form_.MapText));
  // Two colours, so that an outline shows on any cushion.
  for (const tTile& tile : Form_.Outlines()) {
    const QRect outline(tile.Left, tile.Top, tile.Width(), tile.Height());
    painter.setPen(QPen(Qt::black, 1));
    // Black on the tile's outer pixels, white one pixel inside: a 10 by 10 tile gets a black
    // 10-pixel square and a white 8-pixel one.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(outline.adjusted(1, 1, -2, -2));
  }
}

void tTreemapView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->position().toPoint());
}

namespace {

void ReportLeft(const std::function<void(QPoint)>& handler, const QMouseEvent* event) {
  // Other buttons, and handlers left unset, are dropped.
  if (event->button() == Qt::LeftButton && handler) handler(event->position().toPoint());
}

}  // namespace

void tTreemapView::mousePressEvent(QMouseEvent* event) { ReportLeft(OnPress, event); }
void tTreemapView::mouseReleaseEvent(QMouseEvent* event) { ReportLeft(OnRelease, event); }
void tTreemapView::mouseDoubleClickEvent(QMouseEvent* event) { ReportLeft(OnDblClick, event); }

void tTreemapView::contextMenuEvent(QContextMenuEvent* event) {
  if (OnContextPopup) OnContextPopup(event->pos(), event->globalPos());
}

void tTreemapView::resizeEvent(QResizeEvent*) {
  if (OnResized) OnResized(size());
}

}  // namespace quarv
