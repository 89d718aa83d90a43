#pragma once
// The treemap's legend: a swatch and a name for each colour group the tree has.
#include <QWidget>
#include <vector>

#include "treemap/KindGroups.h"

namespace quarv {

class tTreemapLegend : public QWidget {
  Q_OBJECT

 public:
  explicit tTreemapLegend(QWidget* parent = nullptr);
  void SetGroups(const std::vector<tKindGroup>& groups);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<tKindGroup> Groups_;
};

}  // namespace quarv
