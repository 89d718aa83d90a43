/*
 * Builds the treemap window around a TTreemapForm: the map above the legend, a status label, a
 * menu bar and a popup whose actions are bound to the form's menu items. Map events reach the
 * form's handlers through App_.Forward. Sync redraws the map, legend and status only when the
 * form's version has changed. The destructor leaves the app's sync targets before closing the
 * form.
 */
#include "qt/TreemapWindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "qt/TreemapLegend.h"
#include "qt/TreemapView.h"

namespace quarv {

tTreemapWindow::tTreemapWindow(tQtApplication& app, TTreemapForm& form)
    : Form(form),
      App_(app),
      Map_(new tTreemapView(form)),
      Legend_(new tTreemapLegend),
      Status_(new QLabel),
      Popup_(new QMenu(this)),
      Binder_(app),
      Binding_(app, form, *this) {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Stretch factor 1 gives the map all the height the fixed-height legend leaves.
  layout->addWidget(Map_, 1);
  layout->addWidget(Legend_);
  setCentralWidget(central);
  Status_->setTextInteractionFlags(Qt::NoTextInteraction);
  statusBar()->addWidget(Status_, 1);
  CreateMenus();
  ConnectMap();
  Binding_.OnClose = [this] { Form.FormClose(); };
  Binder_.Bind(Form.Timer);
  App_.AddSyncTarget(this);
  Binder_.Sync();
  Sync();
}

tTreemapWindow::~tTreemapWindow() {
  App_.RemoveSyncTarget(this);
  // The picture's pixels go with the form's drawing.
  Form.FormClose();
}

void tTreemapWindow::CreateMenus() {
  for (tMenuItem* item : {&Form.MnuZoomOut, &Form.MnuSavePng, &Form.MnuColourByChange}) {
    QAction* action = menuBar()->addAction(QString());
    // Only colouring by change toggles; the other two are plain commands.
    action->setCheckable(item == &Form.MnuColourByChange);
    Actions_[item] = action;
    Binder_.Bind(*item, action);
  }
  for (tMenuItem* item : {&Form.PopupOpen, &Form.PopupTrash, &Form.PopupDelete}) {
    QAction* action = Popup_->addAction(QString());
    Actions_[item] = action;
    Binder_.Bind(*item, action);
  }
  // Backspace goes back up, as in a file manager; the window carries the shortcut.
  QAction* zoomOut = Actions_.at(&Form.MnuZoomOut);
  zoomOut->setShortcut(QKeySequence(Qt::Key_Backspace));
  addAction(zoomOut);
}

void tTreemapWindow::ConnectMap() {
  Map_->OnResized = [this](QSize size) {
    App_.Forward([this, size] { Form.MapResized(size.width(), size.height()); });
  };
  Map_->OnMouseMove = [this](QPoint p) {
    App_.Forward([this, p] { Form.MapMouseMove(p.x(), p.y()); });
  };
  Map_->OnPress = [this](QPoint p) { App_.Forward([this, p] { Form.MapPress(p.x(), p.y()); }); };
  Map_->OnRelease = [this](QPoint p) {
    App_.Forward([this, p] { Form.MapRelease(p.x(), p.y()); });
  };
  Map_->OnDblClick = [this](QPoint p) {
    App_.Forward([this, p] { Form.MapDblClick(p.x(), p.y()); });
  };
  Map_->OnContextPopup = [this](QPoint p, QPoint globalPos) {
    // Only the map position goes to the form; the global position is kept here to place the popup.
    App_.Forward([this, p] { Form.MapContextPopup(p.x(), p.y()); });
    // The menu opens only if at least one action is visible once the event is forwarded; with none
    // visible, nothing shows.
    for (QAction* action : Popup_->actions()) {
      if (action->isVisible()) {
        Popup_->exec(globalPos);
        return;
      }
    }
  };
}

QString tTreemapWindow::Status() const { return Status_->text(); }

void tTreemapWindow::Sync() {
  // ShownVersion_ starts at UINT64_MAX, so the constructor's Sync draws unless the form's version
  // happens to be that value.
  if (Form.Version() == ShownVersion_) return;
  ShownVersion_ = Form.Version();
  // Wrapped again every time: a new picture may lie where the last one did.
  Map_->ShowPicture();
  Legend_->SetLooks(Form.Legend());
  Status_->setText(QString::fromStdString(Form.StatusText()));
}

}  // namespace quarv
