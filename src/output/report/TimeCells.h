#pragma once
// The time cells of a listing: the grid keeps each as its file time and makes the text when
// the cell is read (drawn, copied, written, measured), so millions of rows hold no time texts.
#include <cstdint>
#include <string>

#include "sortgrid/CellStore.h"
#include "util/LocaleSettings.h"

namespace quarv {

class tTimeCellText : public tCellTextMaker {
 public:
  tTimeCellText(std::string format, tLocaleSettings locale)
      : Format_(std::move(format)), Locale_(std::move(locale)) {}

  // The local time to the format's precision; control characters shown as "?".
  void Text(int64_t fileTime, std::string& text) const override;
  // The instant on the UTC clock: the hour that repeats when daylight saving time ends sorts
  // in its true order.
  double Value(int64_t fileTime) const override;

 private:
  const std::string Format_;
  const tLocaleSettings Locale_;
};

}  // namespace quarv
