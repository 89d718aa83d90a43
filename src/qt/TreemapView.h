#pragma once
// The treemap's picture as the core drew it, with the selected rows' tiles outlined; mouse
// events leave in the picture's pixels.
#include <QImage>
#include <QWidget>
#include <functional>

#include "output/window/TreemapForm.h"

namespace quarv {

class tTreemapView : public QWidget {
  Q_OBJECT

 public:
  explicit tTreemapView(const TTreemapForm& form, QWidget* parent = nullptr);

  // The form's picture changed: wrapped again (the form keeps the pixels).
  void ShowPicture();

  // Left button only; a double click comes in place of the second press.
  std::function<void(QPoint)> OnMouseMove, OnPress, OnRelease, OnDblClick;
  std::function<void(QPoint, QPoint globalPos)> OnContextPopup;
  std::function<void(QSize)> OnResized;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TTreemapForm& Form_;
  QImage Image_;
};

}  // namespace quarv
