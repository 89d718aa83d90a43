#pragma once
// The treemap's legend: a swatch and a name for each colour the map shows.
#include <QWidget>
#include <vector>

#include "treemap/KindGroups.h"

namespace quarv {

class tTreemapLegend : public QWidget {
  Q_OBJECT

 public:
  explicit tTreemapLegend(QWidget* parent = nullptr);
  void SetLooks(const std::vector<tKindGroupLook>& looks);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<tKindGroupLook> Looks_;
};

}  // namespace quarv
