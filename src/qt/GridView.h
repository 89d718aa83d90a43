#pragma once
// The output window's grid: a QTableView over tGridModel whose horizontal header is the
// grid's fixed row 0. Cells and header sections are painted from the core's drawing plan.
// Mouse, key and context events leave here in the core's grid-client coordinates, and the
// view shows the grid's widths, column moving, current row and selection.
#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "output/window/OutputForm.h"
#include "qt/GridModel.h"
#include "qt/QtApplication.h"

namespace quarv {

class tGridView;

class tGridHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit tGridHeader(tGridView& view);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  tGridView& View_;
};

class tGridView : public QTableView, public tSyncTarget {
  Q_OBJECT

 public:
  // Every row, the header row included, is this high with its grid line.
  static constexpr int kRowPitch = 19;

  explicit tGridView(tGridModel& model, QWidget* parent = nullptr);

  tGridModel& Model;

  // A point of the viewport or of the header as the core sees it: in an unscrolled grid
  // whose row 0 is the header row.
  tPoint GridClientPoint(const QWidget* source, QPoint pos) const;
  // The right end of the drawn columns, in viewport coordinates.
  int VisibleRight() const;

  std::function<void(tPoint)> OnMouseUp;
  std::function<void()> OnDblClick;
  // A keyboard request has no point: (-1, -1).
  std::function<void(tPoint, QPoint globalPos)> OnContextPopup;
  std::function<void()> OnKeyUp;
  // The user dragged a column from one place to another.
  std::function<void(int from, int to)> OnColumnDragged;
  std::function<void(int col, int width)> OnColumnResized;
  std::function<void(tGridRect)> OnSelectionChanged;

  void Sync() override;

  // For the header's events.
  void HeaderMouseUp(QPoint pos) { Report(OnMouseUp, GridClientPoint(horizontalHeader(), pos)); }
  void HeaderDblClick() {
    if (OnDblClick) OnDblClick();
  }
  void ContextRequest(const QWidget* source, QContextMenuEvent* event);
  // Shows a cell by scrolling up or down only, so that a Path cell wider than the window does
  // not push the sizes out on the left; keys that move the current cell sideways bring it
  // into sight as well.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  static void Report(const std::function<void(tPoint)>& handler, tPoint point) {
    if (handler) handler(point);
  }
  void SectionMoved(int logical, int oldVisual, int newVisual);
  void SectionResized(int logical, int oldSize, int newSize);
  void SelectionChanged();
  void SyncWidths();
  int LineAfter(int col) const;
  void SyncSelection(bool reset);
  void ShowRow(int gridRow);

  bool Adjusting_ = false;     // the view's own changes raise no events for the core
  bool KeyPressed_ = false;    // a key press is being handled
  bool ResetPending_ = false;  // a reset the view has not caught up with
  int ShownRow_ = -1;
  tGridRect ShownSelection_{-1, -1, -1, -1};
};

}  // namespace quarv
