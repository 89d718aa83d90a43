#pragma once
// The rows of the listing in the output grid: the header, the body (file, directory and
// error rows), the summary and message rows, and the always-empty last row. Turns sizes,
// times and attributes into cell texts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entries/ListedEntry.h"
#include "output/report/DirTotals.h"
#include "sortgrid/SortGrid.h"
#include "util/LocaleSettings.h"

namespace quarv {

// What a body row stands for; kept with the row beside its cells. A file row's entry is a
// regular file or, for rkSpecialFile, a link, device, FIFO or socket. A gone row stands for
// an entry of the report compared with that the run no longer has: for no entry.
enum tRowKind : uint8_t {
  rkNone = 0,
  rkFile = 1,
  rkDirectory = 2,
  rkError = 3,
  rkMessage = 4,
  rkSpecialFile = 5,
  rkGone = 6
};
inline bool IsFileRow(uint8_t kind) { return kind == rkFile || kind == rkSpecialFile; }

// Which optional columns exist; set from the output window's menus.
struct tListingOptions {
  bool ShowBytes = false;
  bool ShowModified = false;
  bool ShowCreated = false;
  bool ShowAccessed = false;
  bool ShowAttributes = false;
  bool DiskUsage = false;   // sizes are the space on disk: the size title says so
  bool ShowChange = false;  // the run compares with a report: Change stands right of the size
};

// One line per attribute letter in bit order, "R:<TAB>Read-only", LF between the lines.
std::string AttributesLegend();
// The letters that this system sets, with what sets each, in bit order.
std::vector<std::pair<char, std::string>> AttributeLettersHere();

class tTimeCellText;

class tListing {
 public:
  tListing(tSortGrid& grid, const tLocaleSettings& locale);

  tSortGrid& Grid;
  tListingOptions Options;
  int32_t LastBodyRow = 0;
  // The folder the walk listed: every action on the listing's entries starts from it.
  tListedBase Base;
  // The levels of folders the walk gave rows, the listed folder's own included: what lies
  // below a folder of the last one is in its row only.
  int32_t FolderLevels = INT32_MAX;
  // The rows that the report compared with did not have, as keys of their real paths
  // (RowKey), in order: rows move as they are sorted, their paths with them.
  std::vector<uint64_t> NewRows;
  // The Change column's unit ("KByte", "Byte on disk").
  std::string ChangeUnit;
  static uint64_t RowKey(std::string_view realPath) {
    return std::hash<std::string_view>()(realPath);
  }
  bool IsNew(int32_t row) const;
  // Runs before a message row is added (restores a minimized application); gets the path
  // the message is about (empty when none) and the message.
  std::function<void(const std::string& path, const std::string& text)> BeforeMessageRow;

  // Fills the empty last row and appends a new one; returns the filled row. Control
  // characters in the texts are shown as "?".
  int32_t AddRow(std::string_view size, std::string_view modified, std::string_view created,
                 std::string_view accessed, std::string_view attributes, std::string_view path);
  void AddMessageRow(const std::string& text, const std::string& path = {});
  // A row with only a Change and a path: an entry gone since the report compared with
  // (rkGone), or a line of the comparison's summary (rkNone).
  int32_t AddChangeRow(tRowKind kind, std::string_view change, std::string_view path);
  // "Error <code>: <system text>" about path; nothing for code 0.
  void AddErrorRow(int code, const std::string& systemText, const std::string& path);
  // A directory row when depth > 0, the summary rows when depth < 0, nothing at 0.
  void AddTotalsRows(std::string_view path, const tDirTotals& totals, uint32_t attr,
                     int64_t lastWrite, int64_t creation, int64_t lastAccess, bool timesBlank,
                     int32_t depth, std::string_view realPath = {}, const tEntryId& id = {});
  void AddFileRow(int64_t size, uint32_t attr, int64_t lastWrite, int64_t creation,
                  int64_t lastAccess, std::string_view path, const tEntryId& id = {});

  std::string SizeText(bool isValue, int64_t bytes) const;
  std::string TimeText(int64_t fileTime, bool blank) const;
  static std::string AttributeText(uint32_t attr);
  // The attribute column's title: every letter.
  static std::string AttributesTitle() { return AttributeText(0xFFFFFFFF); }
  int32_t ColumnIndex(std::string_view title) const;
  // The first column of AddRow: 1 while the "Same" column is present.
  int32_t FirstDataColumn() const;

 private:
  // Fills the last row's cells and row data and returns it; FinishRow then appends the next.
  int32_t FillRow(tRowKind kind, std::string_view size, std::string_view change,
                  std::string_view modified, std::string_view created, std::string_view accessed,
                  std::string_view attributes, std::string_view path, std::string_view realPath,
                  const tEntryId& id);
  int32_t FinishRow(int32_t row);
  void AddMessage(tRowKind kind, const std::string& text, const std::string& path);
  // A file or directory row: times are modified, created, last access.
  void AddEntry(tRowKind kind, int64_t size, uint32_t attr, const std::array<int64_t, 3>& times,
                bool timesBlank, std::string_view path, std::string_view realPath,
                const tEntryId& id);
  const tLocaleSettings& Locale_;
  const std::string CellFormat_;  // the time cells' format
  std::shared_ptr<const tTimeCellText> TimeCells_;
};

}  // namespace quarv
