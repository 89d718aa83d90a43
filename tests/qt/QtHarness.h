#pragma once
// The program's windows on the Qt front end, and helpers that answer dialogs and menus the
// way a user does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/Harness.h"
#include "qt/GridView.h"
#include "qt/GuiProgram.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
QT_END_NAMESPACE

namespace quarv::test {

// The three windows as program start creates them; the file system passes through to the
// real one and records shell opens.
class tGui {
 public:
  explicit tGui(const std::vector<std::string>& args)
      : Program(App, Fake, tLocaleSettings{}, args) {}

  template <typename W>
  W* Param(const tControl& control) const {
    return qobject_cast<W*>(Program.ParamWindow.WidgetOf(control));
  }
  QAction* Action(const tMenuItem& item) const { return Program.OutputWindow.ActionOf(item); }
  tGridView& Grid() const { return *Program.OutputWindow.Grid(); }
  TParamForm& Form() { return Program.Param; }
  TOutputForm& Output() { return Program.Output; }
  // Every row of the view as the grid's rows are joined in the forms tests.
  std::vector<std::string> ViewRows() const {
    std::vector<std::string> rows;
    const QAbstractItemModel& model = Grid().Model;
    std::string header;
    for (int col = 0; col < model.columnCount(); ++col)
      header += (col ? "\t" : "") +
                model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    rows.push_back(header);
    for (int row = 0; row + 1 < model.rowCount(); ++row) {
      std::string line;
      for (int col = 0; col < model.columnCount(); ++col)
        line += (col ? "\t" : "") + model.index(row, col).data().toString().toStdString();
      rows.push_back(line);
    }
    return rows;
  }
  std::vector<std::string> GridRows() const {
    std::vector<std::string> rows;
    const tSortGrid& grid = Program.Output.Grid;
    for (int32_t row = 0; row < grid.RowCount() - 1; ++row) {
      std::string line;
      for (int32_t col = 0; col < grid.ColCount(); ++col)
        line += (col ? "\t" : "") + std::string(grid.Cell(col, row));
      rows.push_back(line);
    }
    return rows;
  }

  tFakeFileSystem Fake;
  tQtApplication App;
  tGuiProgram Program;
};

// A click on a check box's or radio button's indicator, as a user aims it.
inline void ClickIndicator(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// A double click as the window system delivers it: press, release, double click, release.
inline void DoubleClick(QWidget* widget, QPoint pos) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// Runs answer on the widget that find returns as soon as there is one. The watch ends then;
// deleting it ends it before.
inline QPointer<QTimer> WhenOpen(const std::function<QWidget*()>& find,
                                 const std::function<void(QWidget*)>& answer) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, find, answer] {
    QWidget* open = find();
    if (open == nullptr) return;
    timer->stop();
    timer->deleteLater();
    answer(open);
  });
  timer->start();
  return timer;
}

// Runs answer on the next modal dialog or message box as soon as it is open.
inline QPointer<QTimer> WhenModal(const std::function<void(QWidget*)>& answer) {
  return WhenOpen(&QApplication::activeModalWidget, answer);
}

// Runs answer on the next popup menu as soon as it is open.
inline QPointer<QTimer> WhenPopup(const std::function<void(QMenu*)>& answer) {
  return WhenOpen(&QApplication::activePopupWidget,
                  [answer](QWidget* popup) { answer(qobject_cast<QMenu*>(popup)); });
}

// What a menu offers: its visible items, a disabled one in brackets.
inline QStringList Offered(const QMenu& menu) {
  QStringList offered;
  for (QAction* action : menu.actions())
    if (action->isVisible())
      offered << (action->isEnabled() ? action->text() : "(" + action->text() + ")");
  return offered;
}

// Clicks an item of an open menu.
inline void ClickItem(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() != text || !action->isVisible()) continue;
    const QPoint at = menu.actionGeometry(action).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
    return;
  }
  ADD_FAILURE() << "the menu offers no " << text.toStdString();
}

// Opens the grid's popup menu with a right click at pos of target (the grid's viewport or
// its header), or from the keyboard; returns what it offered and clicks the item with the
// text choose, if given. An empty list: no popup opened.
inline QStringList OpenPopup(QWidget* target, QContextMenuEvent::Reason reason, QPoint pos,
                             const QString& choose = {}) {
  QStringList offered;
  const QPointer<QTimer> watch = WhenPopup([&](QMenu* menu) {
    offered = Offered(*menu);
    if (choose.isEmpty())
      menu->close();
    else
      ClickItem(*menu, choose);
  });
  QContextMenuEvent event(reason, pos, target->mapToGlobal(pos));
  QApplication::sendEvent(target, &event);
  if (watch && watch->isActive()) delete watch;  // no popup opened
  return offered;
}

// Handles events until the condition holds (the condition itself is what a test waits for).
inline void ProcessUntil(const std::function<bool()>& condition) {
  for (int round = 0; !condition(); ++round) {
    if (round == 1000000) {
      ADD_FAILURE() << "the condition never came true";
      return;
    }
    QApplication::processEvents();
  }
}

// Clicks the title of a menu in the window's menu bar and returns the menu that opened, or
// clicks a command of the menu bar itself (nullptr).
inline QMenu* ClickMenuBar(QMainWindow& window, const QString& title) {
  QMenuBar* bar = window.menuBar();
  // A narrow window hides the last titles behind the bar's extension button; a user widens it.
  if (const int missing = bar->sizeHint().width() - bar->width(); missing > 0) {
    window.resize(window.width() + missing, window.height());
    ProcessUntil([bar] { return bar->width() >= bar->sizeHint().width(); });
  }
  for (QAction* action : bar->actions()) {
    if (action->text() != title) continue;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    return action->menu();
  }
  ADD_FAILURE() << "the menu bar has no " << title.toStdString();
  return nullptr;
}

}  // namespace quarv::test
