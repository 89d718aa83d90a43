/*
 * Paints the listing grid and its header from the core's drawing plan, and turns the Qt view's
 * events back into core calls. The delegate and tGridHeader both ask PlanGridCell how to draw each
 * cell, and fall back to the base class whenever the plan leaves drawing to the platform. Sync
 * brings widths, column moving, the current row and the selection over from tSortGrid. While it
 * does, Adjusting_ keeps those changes from coming back as user events. User actions leave through
 * the On callbacks in grid-client coordinates, with each model row shifted down by one past the
 * header row.
 */
#include "qt/GridView.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "qt/CellPainter.h"
#include "sortgrid/CellDrawing.h"

namespace quarv {

namespace {

// Compares all four edges, so an unchanged selection is not applied to the view again.
bool SameRect(const tGridRect& a, const tGridRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

class tGridDelegate : public QStyledItemDelegate {
 public:
  explicit tGridDelegate(tGridView& view) : QStyledItemDelegate(&view), View_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const tSortGrid& grid = View_.Model.Grid;
    const int row = index.row() + 1, col = index.column();
    // Cells beyond the grid's current size are left to the default painting rather than read from
    // the grid.
    if (row >= grid.RowCount() || col >= grid.ColCount())
      return QStyledItemDelegate::paint(painter, option, index);
    // The Qt item state is mapped onto the core's drawing flags.
    uint8_t state = 0;
    if (option.state & QStyle::State_Selected) state |= gdSelected;
    if (option.state & QStyle::State_HasFocus) state |= gdFocused;
    const tDrawRect rect = DrawRectOf(option.rect);
    const tCellDrawing plan = PlanGridCell(grid, col, row, rect, state, View_.VisibleRight());
    if (plan.PlatformDraws) return QStyledItemDelegate::paint(painter, option, index);
    PaintCell(*painter, plan, rect, index.data().toString(), option.palette);
  }

 private:
  tGridView& View_;
};

}  // namespace

tGridHeader::tGridHeader(tGridView& view) : QHeaderView(Qt::Horizontal, &view), View_(view) {}

void tGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const tSortGrid& grid = View_.Model.Grid;
  if (logicalIndex >= grid.ColCount())
    return QHeaderView::paintSection(painter, rect, logicalIndex);
  // The section holds the cell and, at its right and bottom, the grid lines.
  const tDrawRect cell = DrawRectOf(rect.adjusted(0, 0, -1, -1));
  // Row 0 with gdFixed asks for the header row's plan.
  const tCellDrawing plan =
      PlanGridCell(grid, logicalIndex, 0, cell, gdFixed, View_.VisibleRight());
  if (plan.PlatformDraws) return QHeaderView::paintSection(painter, rect, logicalIndex);
  const std::string_view text = grid.Cell(logicalIndex, 0);
  PaintCell(*painter, plan, cell,
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), palette());
  // Saving and restoring the painter keeps the grid-line pen from reaching later sections.
  painter->save();
  painter->setPen(palette().color(QPalette::Mid));
  // These lines lie on the section's own right and bottom edges, just outside the cell rectangle
  // shrunk by one pixel above.
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
}

void tGridHeader::mouseReleaseEvent(QMouseEvent* event) {
  QHeaderView::mouseReleaseEvent(event);
  View_.HeaderMouseUp(event->position().toPoint());
}

// A double click sorts or sizes through the core, never the header's own resize to
// contents, which would measure every row.
void tGridHeader::mouseDoubleClickEvent(QMouseEvent*) { View_.HeaderDblClick(); }

void tGridHeader::contextMenuEvent(QContextMenuEvent* event) { View_.ContextRequest(this, event); }

tGridView::tGridView(tGridModel& model, QWidget* parent) : QTableView(parent), Model(model) {
  setHorizontalHeader(new tGridHeader(*this));
  setModel(&Model);
  setItemDelegate(new tGridDelegate(*this));
  setEditTriggers(NoEditTriggers);
  // ContiguousSelection matches the single rectangle that tGridRect can hold.
  setSelectionMode(ContiguousSelection);
  setSelectionBehavior(SelectItems);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  setHorizontalScrollMode(ScrollPerPixel);
  // With per-item scrolling, the vertical scroll bar's value is the top model row, which ShowRow
  // relies on.
  setVerticalScrollMode(ScrollPerItem);
  QHeaderView* rows = verticalHeader();
  rows->hide();
  // A minimum of 1 lets the fixed row pitch, and any small column width, take effect below the
  // style's own minimum.
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kRowPitch);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* columns = horizontalHeader();
  columns->setFixedHeight(kRowPitch);
  columns->setMinimumSectionSize(1);
  // Header clicks are not Qt sorts; they reach the core through HeaderMouseUp.
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  connect(columns, &QHeaderView::sectionMoved, this, &tGridView::SectionMoved);
  connect(columns, &QHeaderView::sectionResized, this, &tGridView::SectionResized);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &tGridView::SelectionChanged);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          &tGridView::SelectionChanged);
  // Catches the view up with the grid as it stands when the view is built.
  Sync();
}

tPoint tGridView::GridClientPoint(const QWidget* source, QPoint pos) const {
  const int x = pos.x() + horizontalOffset();
  // A header point has its y clamped into 0 to kRowPitch - 1, so it always lands in grid row 0.
  if (source == horizontalHeader()) return {x, std::clamp(pos.y(), 0, kRowPitch - 1)};
  // Example: with the view scrolled down three rows (vertical offset 57), viewport y 5 becomes 5 +
  // 57 + 19 = 81, which falls in grid row 4, the model's row 3.
  return {x, pos.y() + verticalOffset() + kRowPitch};
}

int tGridView::VisibleRight() const {
  const QHeaderView* columns = horizontalHeader();
  // Example: columns totalling 500 pixels, scrolled by 100, in a 600-wide viewport give min(600,
  // 400) = 400.
  return std::min(viewport()->width(), columns->length() - columns->offset());
}

void tGridView::Sync() {
  const bool moving = Model.Grid.ColMovingAllowed();
  if (horizontalHeader()->sectionsMovable() != moving)
    horizontalHeader()->setSectionsMovable(moving);
  // Every change the view shows costs it layout and painting, new rows a pass over all
  // row positions: a view that cannot be seen catches up when it is shown again. Neither is
  // a sort in progress shown; the window stays, its menus can stop the sort.
  const bool sorting = Model.Grid.Sorting();
  // Updates are toggled only when they differ, because re-enabling them schedules a repaint.
  if (updatesEnabled() == sorting) setUpdatesEnabled(!sorting);
  const bool seen = isVisible() && !window()->isMinimized() && !sorting;
  // The OR keeps a reset announced while the view is hidden pending until it is seen.
  ResetPending_ = Model.Sync(seen) || ResetPending_;
  if (!seen) return;
  const bool reset = ResetPending_;
  ResetPending_ = false;
  SyncWidths();
  // The current row is scrolled to only after a reset or when it changed, so scrolling by the user
  // is not undone at every sync.
  if (reset || Model.Grid.Row() != ShownRow_) ShowRow(Model.Grid.Row());
  SyncSelection(reset);
}

void tGridView::SyncWidths() {
  const tSortGrid& grid = Model.Grid;
  QHeaderView* columns = horizontalHeader();
  // Adjusting_ keeps the sectionResized signals from resizeSection from being reported back as
  // user resizes.
  Adjusting_ = true;
  // The header can hold a different number of sections than the grid has columns, so only the
  // columns both have are sized.
  for (int col = 0; col < std::min(grid.ColCount(), columns->count()); ++col) {
    // Example: a width of 80 with a grid line of 1 gives a section of 81, and 80 for the last
    // column; a negative width counts as 0.
    const int size = std::max(grid.ColWidth(col), 0) + LineAfter(col);
    if (columns->sectionSize(col) != size) columns->resizeSection(col, size);
  }
  Adjusting_ = false;
}

// A section holds its column and the grid line after it. The last column's line lies just
// outside the grid, so that a column that takes the rest of the client width fits it.
int tGridView::LineAfter(int col) const {
  return col + 1 < Model.Grid.ColCount() ? Model.Grid.GridLineWidth() : 0;
}

void tGridView::ShowRow(int gridRow) {
  // The row is recorded even when it is out of range, so Sync does not try the same row again at
  // every call.
  ShownRow_ = gridRow;
  const int row = gridRow - 1;
  if (row < 0 || row >= Model.rowCount()) return;
  // The scroll bar's range must include rows just inserted, or setValue would clamp below them.
  updateGeometries();
  QScrollBar* bar = verticalScrollBar();
  // Example: a 100-pixel viewport shows 5 whole rows; for row 12 with the bar at 3, 12 >= 8 sets
  // the bar to 8, which puts row 12 at the bottom.
  const int visible = std::max(1, viewport()->height() / kRowPitch);
  if (row < bar->value())
    bar->setValue(row);
  else if (row >= bar->value() + visible)
    bar->setValue(row - visible + 1);
}

void tGridView::SyncSelection(bool reset) {
  const tGridRect wanted = Model.Grid.Selection();
  // A reset forces the selection to be applied again, since a model reset drops the selection
  // model's selection.
  if (!reset && SameRect(wanted, ShownSelection_)) return;
  ShownSelection_ = wanted;
  Adjusting_ = true;
  const int top = wanted.Top - 1, bottom = wanted.Bottom - 1;
  // A rectangle that is outside the announced rows or columns, or inverted, clears the selection
  // instead.
  const bool inside = top >= 0 && bottom < Model.rowCount() && wanted.Left >= 0 &&
                      wanted.Right < Model.columnCount() && top <= bottom &&
                      wanted.Left <= wanted.Right;
  if (inside) {
    const QModelIndex from = Model.index(top, wanted.Left), to = Model.index(bottom, wanted.Right);
    // NoUpdate moves the current cell to the top-left corner without touching the selection, which
    // the next line replaces as a whole.
    selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
  } else {
    selectionModel()->clearSelection();
  }
  Adjusting_ = false;
}

void tGridView::SelectionChanged() {
  if (Adjusting_) return;
  // The bounding rectangle of the ranges: one contiguous selection, or the current cell.
  QItemSelection ranges = selectionModel()->selection();
  // With nothing selected, the current cell alone stands for the selection.
  if (ranges.isEmpty() && currentIndex().isValid()) ranges.select(currentIndex(), currentIndex());
  if (ranges.isEmpty()) return;
  // Example: ranges rows 2–4, columns 0–1, and row 6, column 3 give Left 0, Right 3, Top 2, Bottom
  // 6, which become grid rows 3–7.
  tGridRect rect{ranges[0].left(), ranges[0].top(), ranges[0].right(), ranges[0].bottom()};
  for (const QItemSelectionRange& range : ranges) {
    rect.Left = std::min(rect.Left, range.left());
    rect.Right = std::max(rect.Right, range.right());
    rect.Top = std::min(rect.Top, range.top());
    rect.Bottom = std::max(rect.Bottom, range.bottom());
  }
  ++rect.Top;  // grid rows below the header
  ++rect.Bottom;
  // Recording the selection here lets the following SyncSelection see no change and leave the view
  // alone.
  ShownSelection_ = rect;
  if (OnSelectionChanged) OnSelectionChanged(rect);
}

void tGridView::SectionMoved(int, int oldVisual, int newVisual) {
  if (Adjusting_) return;
  // The core moves the column's cells and settings; the header goes back to showing
  // logical columns in their own places.
  Adjusting_ = true;
  // Moving the section back emits sectionMoved again; Adjusting_ keeps that from being reported.
  horizontalHeader()->moveSection(newVisual, oldVisual);
  Adjusting_ = false;
  if (OnColumnDragged) OnColumnDragged(oldVisual, newVisual);
}

void tGridView::SectionResized(int logical, int, int newSize) {
  if (Adjusting_ || !OnColumnResized) return;
  // The line after the column is taken off: a 81-pixel section with a 1-pixel line reports a width
  // of 80.
  OnColumnResized(logical, std::max(newSize - LineAfter(logical), 0));
}

void tGridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  Report(OnMouseUp, GridClientPoint(viewport(), event->position().toPoint()));
}

void tGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (OnDblClick) OnDblClick();
}

void tGridView::contextMenuEvent(QContextMenuEvent* event) { ContextRequest(viewport(), event); }

void tGridView::ContextRequest(const QWidget* source, QContextMenuEvent* event) {
  // A keyboard request has no pointer position, so it reports (-1, -1).
  const tPoint point = event->reason() == QContextMenuEvent::Keyboard
                           ? tPoint{-1, -1}
                           : GridClientPoint(source, event->pos());
  if (OnContextPopup) OnContextPopup(point, event->globalPos());
}

void tGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QScrollBar* bar = horizontalScrollBar();
  // The horizontal position is saved and restored unless a key is being handled, so only vertical
  // scrolling happens for clicks and selection changes.
  const int x = bar->value();
  QTableView::scrollTo(index, hint);
  if (!KeyPressed_) bar->setValue(x);
}

void tGridView::keyPressEvent(QKeyEvent* event) {
  // The flag is set for the base handler's duration only, which is when it calls scrollTo for
  // cursor moves.
  KeyPressed_ = true;
  QTableView::keyPressEvent(event);
  KeyPressed_ = false;
}

void tGridView::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  // Auto-repeat releases are skipped, so a held key reports once, on its real release.
  if (!event->isAutoRepeat() && OnKeyUp) OnKeyUp();
}

}  // namespace quarv
