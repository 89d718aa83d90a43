#include "qt/OutputWindow.h"

#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "qt/GridView.h"

namespace quarv {

namespace {

enum class tMenuKind { Command, Check, Submenu };

struct tMenuRow {
  tMenuItem TOutputForm::*Item;
  tMenuItem TOutputForm::*Parent;  // nullptr: the menu bar
  tMenuKind Kind;
};

using F = TOutputForm;
constexpr tMenuKind kCommand = tMenuKind::Command, kCheck = tMenuKind::Check,
                    kSubmenu = tMenuKind::Submenu;

const tMenuRow kMainMenu[] = {
    {&F::MnuStartStop, nullptr, kCommand},
    {&F::MnuParameter, nullptr, kSubmenu},
    {&F::MnuParameterWindow, &F::MnuParameter, kCommand},
    {&F::MnuChoosePath, &F::MnuParameter, kCommand},
    {&F::MnuShowBytes, &F::MnuParameter, kCheck},
    {&F::MnuShowKBytes, &F::MnuParameter, kCheck},
    {&F::MnuShowFiles, &F::MnuParameter, kCheck},
    {&F::MnuShowModifiedTime, &F::MnuParameter, kCheck},
    {&F::MnuShowCreationTime, &F::MnuParameter, kCheck},
    {&F::MnuShowAccessTime, &F::MnuParameter, kCheck},
    {&F::MnuShowAttributes, &F::MnuParameter, kCheck},
    {&F::MnuSumAllDirs, &F::MnuParameter, kCheck},
    {&F::MnuWriteTo, &F::MnuParameter, kCheck},
    {&F::MnuNoHeader, &F::MnuParameter, kCheck},
    {&F::MnuOptions, &F::MnuParameter, kSubmenu},
    {&F::MnuLinksOnce, &F::MnuOptions, kCheck},
    {&F::MnuDiskUsage, &F::MnuOptions, kCheck},
    {&F::MnuOneFileSystem, &F::MnuOptions, kCheck},
    {&F::MnuExcludeCaches, &F::MnuOptions, kCheck},
    {&F::MnuKernelFileSystems, &F::MnuOptions, kCheck},
    {&F::MnuExclude, &F::MnuOptions, kCommand},
    {&F::MnuCompareWith, &F::MnuOptions, kCommand},
    {&F::MnuCompareNothing, &F::MnuOptions, kCommand},
    {&F::MnuDetails, nullptr, kSubmenu},
    {&F::MnuAllDirs, &F::MnuDetails, kCheck},
    {&F::MnuFirstDirs, &F::MnuDetails, kCheck},
    {&F::MnuSorting, nullptr, kSubmenu},
    {&F::MnuNoSorting, &F::MnuSorting, kCheck},
    {&F::MnuSizeSorting, &F::MnuSorting, kCheck},
    {&F::MnuModifiedTimeSorting, &F::MnuSorting, kCheck},
    {&F::MnuCreationTimeSorting, &F::MnuSorting, kCheck},
    {&F::MnuAccessTimeSorting, &F::MnuSorting, kCheck},
    {&F::MnuAttrSorting, &F::MnuSorting, kCheck},
    {&F::MnuPathSorting, &F::MnuSorting, kCheck},
    {&F::MnuSameSorting, &F::MnuSorting, kCheck},
    {&F::MnuChangeSorting, &F::MnuSorting, kCheck},
    {&F::MnuCase, &F::MnuSorting, kCheck},
    {&F::MnuArrange, nullptr, kSubmenu},
    {&F::MnuWindowWidth, &F::MnuArrange, kCommand},
    {&F::MnuFullcolumnwidth, &F::MnuArrange, kCommand},
    {&F::MnuSelection, nullptr, kSubmenu},
    {&F::MnuCopyToClipboard, &F::MnuSelection, kCommand},
    {&F::MnuOpen, &F::MnuSelection, kCommand},
    {&F::MnuDelete, &F::MnuSelection, kCommand},
    {&F::MnuTrash, &F::MnuSelection, kCommand},
    {&F::MnuAttributes, nullptr, kCommand},
    {&F::MnuTreemap, nullptr, kCommand},
};

tMenuItem TOutputForm::*const kPopupMenu[] = {&F::PopupCopyToClipboard, &F::PopupOpen,
                                              &F::PopupDelete, &F::PopupTrash, &F::PopupSort};

}  // namespace

tOutputWindow::tOutputWindow(tQtApplication& app, TOutputForm& form)
    : Form(form),
      App_(app),
      Model_(form.Grid),
      View_(new tGridView(Model_, this)),
      Popup_(new QMenu(this)),
      Binder_(app),
      Binding_(app, form, *this) {
  setCentralWidget(View_);
  View_->setFont(App_.GridFont());
  CreateMenus();
  ConnectGrid();
  Form.GridPainter = &Model_;
  Binding_.OnClose = [this] { Form.FormClose(); };
  App_.SetGrid(View_);
  App_.AddSyncTarget(View_);
  Binder_.Bind(Form.Timer);
  Binder_.Sync();
  // The whole menu bar, with its captions, fits at the narrowest: no item hides behind an
  // extension button. "St&op" is no wider than "Sta&rt".
  setMinimumSize(std::max(160, menuBar()->sizeHint().width()), 120);
  Form.MinWidth = minimumWidth();
  Form.MinHeight = minimumHeight();
}

tOutputWindow::~tOutputWindow() {
  Form.GridPainter = nullptr;
  App_.SetGrid(nullptr);
  App_.RemoveSyncTarget(View_);
  // The viewport outlives the view's own destructor, and eventFilter must not ask a view that
  // is half gone for it.
  View_->viewport()->removeEventFilter(this);
  delete View_;  // before the model it shows
}

void tOutputWindow::CreateMenus() {
  std::map<const tMenuItem*, QMenu*> submenus;
  std::map<int, QActionGroup*> radioGroups;
  for (const tMenuRow& row : kMainMenu) {
    tMenuItem& item = Form.*row.Item;
    QAction* action;
    if (row.Kind == tMenuKind::Submenu) {
      QMenu* menu = row.Parent ? submenus.at(&(Form.*row.Parent))->addMenu(QString())
                               : menuBar()->addMenu(QString());
      submenus[&item] = menu;
      action = menu->menuAction();
    } else {
      action = row.Parent ? submenus.at(&(Form.*row.Parent))->addAction(QString())
                          : menuBar()->addAction(QString());
      action->setCheckable(row.Kind == tMenuKind::Check);
      // Items of one radio group are shown as the exclusive choice they are.
      if (item.RadioGroup != 0) {
        QActionGroup*& group = radioGroups[item.RadioGroup];
        if (group == nullptr) group = new QActionGroup(this);
        group->addAction(action);
      }
    }
    Actions_[&item] = action;
    Binder_.Bind(item, action);
  }
  for (tMenuItem TOutputForm::*member : kPopupMenu) {
    tMenuItem& item = Form.*member;
    QAction* action = Popup_->addAction(QString());
    Actions_[&item] = action;
    Binder_.Bind(item, action);
  }
  // The shortcut works while the popup is closed, so the window carries the action too.
  QAction* copy = Actions_.at(&Form.PopupCopyToClipboard);
  addAction(copy);
  // Ctrl+C copies the selection as the command does, not the one cell the view would.
  copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence::Copy});
  // The Delete key takes the undoable way; deleting for good asks for Shift as well.
  Actions_.at(&Form.MnuTrash)->setShortcut(QKeySequence(Qt::Key_Delete));
  Actions_.at(&Form.MnuDelete)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

void tOutputWindow::ConnectGrid() {
  View_->OnMouseUp = [this](tPoint p) { App_.Forward([this, p] { Form.GridMouseUp(p.X, p.Y); }); };
  View_->OnKeyUp = [this] { App_.Forward([this] { Form.GridKeyUp(); }); };
  View_->OnDblClick = [this] { App_.Forward([this] { Form.GridDblClick(); }); };
  View_->OnContextPopup = [this](tPoint p, QPoint globalPos) {
    App_.Forward([this, p] { Form.GridContextPopup(p.X, p.Y); });
    ShowPopup(globalPos);
  };
  View_->OnColumnDragged = [this](int from, int to) {
    App_.Forward([this, from, to] { Form.Grid.ColumnMoved(from, to); });
  };
  View_->OnColumnResized = [this](int col, int width) {
    App_.Forward([this, col, width] { Form.Grid.SetColWidth(col, width); });
  };
  View_->OnSelectionChanged = [this](tGridRect rect) {
    App_.Forward([this, rect] { Form.Grid.SetSelection(rect); });
  };
  View_->viewport()->installEventFilter(this);
}

void tOutputWindow::ShowPopup(QPoint globalPos) {
  for (QAction* action : Popup_->actions()) {
    if (action->isVisible()) {
      Popup_->exec(globalPos);
      return;
    }
  }
}

void tOutputWindow::PostPaint() {
  if (PaintPosted_) return;
  PaintPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        PaintPosted_ = false;
        App_.Forward([this] { Form.FormPaint(); });
      },
      Qt::QueuedConnection);
}

// The window's own paint (not its grid's): its first exposure and what the grid and the
// menu leave uncovered.
void tOutputWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  PostPaint();
}

// The grid's client area is resized when the window is, and also when a scroll bar comes or
// goes: only the window's own resizing fits Path to it again.
bool tOutputWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == View_->viewport() && event->type() == QEvent::Resize && size() != FittedSize_) {
    FittedSize_ = size();
    App_.Forward([this] { Form.FormResize(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace quarv
