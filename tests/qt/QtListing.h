#pragma once
// A finished run over a small tree in the shown output window, and the clicks a user makes
// on its cells.
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "QtHarness.h"

namespace quarv::test {

class tQtListing {
 public:
  // Entries: "name" a file of the size given by its position, "name/" a folder.
  explicit tQtListing(const std::vector<std::string>& entries, const std::string& switches = "-FE")
      : Gui({switches, Built(Tree, entries)}) {
    Gui.App.ShowForm(Gui.Output());
    QTest::mouseClick(Gui.Param<QPushButton>(Gui.Form().BtnStartStop), Qt::LeftButton);
  }

  // The body row that stands for the entry, or -1.
  int32_t Row(const std::string& relative) const {
    const TOutputForm& o = Gui.Program.Output;
    for (int32_t row = 1; row <= o.Listing.LastBodyRow; ++row)
      if (o.Grid.RowPath(row) == Tree.Path(relative)) return row;
    return -1;
  }
  int32_t LastBodyRow() const { return Gui.Program.Output.Listing.LastBodyRow; }
  int32_t PathCol() const { return Gui.Program.Output.Listing.ColumnIndex("Path"); }

  // The middle of a grid cell in the viewport.
  QPoint CellPoint(int32_t row, int32_t col) const {
    const tGridView& view = Gui.Grid();
    return view.visualRect(view.Model.index(row - 1, col)).center();
  }
  void Click(int32_t row, int32_t col, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(Gui.Grid().viewport(), Qt::LeftButton, modifiers, CellPoint(row, col));
  }
  // A click on the first cell and a shift-click on the last, as a user selects a block.
  void Select(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    Click(top, left);
    Click(bottom, right, Qt::ShiftModifier);
  }
  QStringList Popup(int32_t row, int32_t col, const QString& choose = {}) {
    return OpenPopup(Gui.Grid().viewport(), QContextMenuEvent::Mouse, CellPoint(row, col), choose);
  }
  QStringList HeaderPopup(int32_t col, const QString& choose = {}) {
    QHeaderView* header = Gui.Grid().horizontalHeader();
    return OpenPopup(header->viewport(), QContextMenuEvent::Mouse,
                     QPoint(header->sectionViewportPosition(col) + 3, 4), choose);
  }
  QStringList KeyboardPopup(const QString& choose = {}) {
    return OpenPopup(Gui.Grid().viewport(), QContextMenuEvent::Keyboard, QPoint(5, 5), choose);
  }
  // Opens the Selection menu from the menu bar: what it offers, then the item clicked (or the
  // menu closed).
  QStringList SelectionMenu(const QString& choose = {}) {
    QMenu* menu = ClickMenuBar(Gui.Program.OutputWindow, "S&election");
    if (menu == nullptr) return {};
    const QStringList offered = Offered(*menu);
    if (choose.isEmpty())
      menu->close();
    else
      ClickItem(*menu, choose);
    return offered;
  }

  tTempTree Tree;
  tGui Gui;

 private:
  static std::string Built(const tTempTree& t, const std::vector<std::string>& entries) {
    size_t size = 0;
    for (const std::string& e : entries) {
      ++size;
      if (e.ends_with('/'))
        t.Dir(e);
      else
        t.File(e, size);
    }
    return t.Root;
  }
};

}  // namespace quarv::test
