#pragma once
// The output window: the main menu and the grid's popup menu bound to the core's menu
// items, and the grid filling the client area.
#include <QMainWindow>
#include <map>

#include "output/window/OutputForm.h"
#include "qt/Binder.h"
#include "qt/FormBinding.h"
#include "qt/GridModel.h"

class QMenu;

namespace quarv {

class tGridView;

class tOutputWindow : public QMainWindow {
  Q_OBJECT

 public:
  tOutputWindow(tQtApplication& app, TOutputForm& form);
  ~tOutputWindow() override;

  TOutputForm& Form;
  tGridView* Grid() const { return View_; }
  QMenu* Popup() const { return Popup_; }
  // The action of a menu item (for tests).
  QAction* ActionOf(const tMenuItem& item) const { return Actions_.at(&item); }
  tFormBinding& Binding() { return Binding_; }
  // Runs the form's paint handler from the message loop, never inside painting: the first
  // paint may start a whole run.
  void PostPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void ConnectGrid();
  void ShowPopup(QPoint globalPos);

  tQtApplication& App_;
  tGridModel Model_;
  tGridView* View_;
  QMenu* Popup_;
  tBinder Binder_;
  tFormBinding Binding_;
  std::map<const tMenuItem*, QAction*> Actions_;
  bool PaintPosted_ = false;
  QSize FittedSize_;  // the window's size when Path was last fitted to it
};

}  // namespace quarv
