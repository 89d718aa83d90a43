#pragma once
// The treemap window: its menu, the map, the legend and a status line with the hovered
// tile's path and size, bound to the core's TTreemapForm.
#include <QMainWindow>
#include <map>

#include "output/window/TreemapForm.h"
#include "qt/Binder.h"
#include "qt/FormBinding.h"

class QLabel;
class QMenu;

namespace quarv {

class tTreemapLegend;
class tTreemapView;

class tTreemapWindow : public QMainWindow, public tSyncTarget {
  Q_OBJECT

 public:
  tTreemapWindow(tQtApplication& app, TTreemapForm& form);
  ~tTreemapWindow() override;

  TTreemapForm& Form;
  tTreemapView* Map() const { return Map_; }
  QMenu* Popup() const { return Popup_; }
  QAction* ActionOf(const tMenuItem& item) const { return Actions_.at(&item); }
  QString Status() const;

  void Sync() override;

 private:
  void CreateMenus();
  void ConnectMap();

  tQtApplication& App_;
  tTreemapView* Map_;
  tTreemapLegend* Legend_;
  QLabel* Status_;
  QMenu* Popup_;
  tBinder Binder_;
  tFormBinding Binding_;
  std::map<const tMenuItem*, QAction*> Actions_;
  uint64_t ShownVersion_ = UINT64_MAX;
};

}  // namespace quarv
