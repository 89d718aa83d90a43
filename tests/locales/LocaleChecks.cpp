/*
 * Runs two checks on one locale's settings, each returning the first fault as text, or "" when
 * there is none. The time check writes file times through a listing's TimeText and parses them
 * back with the date-time cell format. The attribute check fills a one-column grid with attribute
 * texts, sorts it in the locale's order and looks at where the rows fall.
 */
#include "LocaleChecks.h"

#include <string_view>
#include <vector>

#include "output/report/Listing.h"
#include "platform/FileTime.h"
#include "util/DateParse.h"
#include "util/Error.h"

namespace quarv::test {

std::string TimeRoundTripFault(const tLocaleSettings& settings) {
  tSortGrid grid(settings);
  const tListing listing(grid, settings);
  const std::string format = DateTimeCellFormat(settings);
  constexpr int64_t kFrom = 86400 + 3600, kTo = 4133980799;       // 1970-01-02 to 2100-12-31
  constexpr int64_t kStep = 3 * 86400 + 4 * 3600 + 37 * 60 + 11;  // every hour in turn
  for (int64_t unix = kFrom; unix <= kTo; unix += kStep) {
    // Unix seconds become the 100-ns units since 1601 that TimeText and FileTimeToLocalDateTime
    // take.
    const int64_t fileTime = (unix + 11644473600) * 10000000;
    const std::string text = listing.TimeText(fileTime, false);
    tDateTime read = 0;
    // A parse error returns at once with the text, the format and the error's message, so the walk
    // stops at the first fault.
    try {
      read = StrWithFormatToDateTime(text, format, settings);
    } catch (const tError& error) {
      return "\"" + text + "\" with \"" + format + "\": " + error.Message();
    }
    if (read != FileTimeToLocalDateTime(fileTime))
      return "\"" + text + "\" with \"" + format + "\" reads back as another time";
  }
  return "";
}

std::string AttributeOrderFault(const tLocaleSettings& settings) {
  // Directories, devices and FIFOs, files, links, sparse files; some hidden or read-only.
  constexpr uint32_t kKinds[] = {0x10, 0x12, 0x11,  0x40,  0x42,  0x41, 0x80,
                                 0x82, 0x81, 0x400, 0x402, 0x280, 0x0};
  tSortGrid grid(settings);
  grid.SetGridColCount(1);
  // Row 0 stays empty; the texts fill rows 1 to N, and only those rows are sorted.
  grid.SetGridRowCount(static_cast<int32_t>(std::size(kKinds)) + 1);
  for (size_t i = 0; i < std::size(kKinds); ++i)
    grid.SetCellText(0, static_cast<int32_t>(i) + 1, tListing::AttributeText(kKinds[i]));
  grid.SetColFormatType(0, fmtText);
  grid.AddSortCol(0);
  grid.SortRows(1, static_cast<int32_t>(std::size(kKinds)));
  std::vector<std::string> sorted;
  for (int32_t row = 1; row < grid.RowCount(); ++row) sorted.emplace_back(grid.Cell(0, row));
  for (const char letter : {'D', 'd'}) {
    size_t first = sorted.size(), last = 0, count = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (sorted[i].find(letter) == std::string::npos) continue;
      first = std::min(first, i);
      last = i;
      ++count;
    }
    // A letter's rows are together when their span equals their count. Rows 2, 3 and 5 span 5 + 1
    // - 2 = 4 but number only 3, so they are apart.
    if (count > 0 && last + 1 - first != count) {
      std::string order;
      for (const std::string& text : sorted) order += "[" + text + "]";
      return std::string("rows with ") + letter + " apart: " + order;
    }
  }
  return "";
}

}  // namespace quarv::test
