#pragma once
// A report that Quarv wrote (-W, with its titles), read row by row: the size and Path columns
// found by their titles among any others, the body rows with a size, and the summary's
// totals. Rows without a size (errors, messages, entries gone since an earlier comparison)
// and the summary are no body rows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quarv {

// What the titles say.
struct tReportColumns {
  int32_t Fields = 0;
  int32_t Size = -1, Path = -1;
  bool KBytes = false;  // the sizes are KBytes, else bytes
};

// A body row: the text of its Path cell and its size, in the report's unit; false stops the
// reading.
using tReportRow = std::function<bool(std::string_view path, int64_t size)>;

struct tReportRead {
  tReportColumns Columns;
  int64_t Files = 0, Hidden = 0;  // the summary's sizes of the files and of the hidden files
  std::string Problem;  // why it is no report to compare with ("line 3 has 2 fields ..."), or ""
};

// Reads the report to its end (or until row stops it), calling row for each body row in
// the order of the file.
tReportRead ReadReport(tFileReader& reader, const tReportRow& row);

}  // namespace quarv
