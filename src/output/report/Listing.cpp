/*
 * Writes the listing's rows into the sort grid. Each Add method builds its cell texts and hands
 * them to FillRow, which fills the grid's empty last row in this column order: size, Change, the
 * three times, attributes, path; it skips any column the options hide. FinishRow then appends a
 * new empty row. Entry rows also get row data and exact numbers or file times in their cells, and
 * the summary rows are written in the form that ReadReport looks for.
 */
#include "output/report/Listing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "output/report/ColumnTitles.h"
#include "output/report/TimeCells.h"
#include "platform/FileAttributes.h"
#include "platform/FileTime.h"
#include "util/DateTime.h"
#include "util/NumberText.h"
#include "util/PrintableText.h"

namespace quarv {

namespace {

// One attribute bit, with its letter, its name in the legend and, in Here, what sets it on this
// system. An entry's position in the table, not its bit value, decides where its letter stands.
struct tAttributeLetter {
  uint32_t Bit;
  char Letter;
  const char* Name;  // in the legend
  const char* Here;  // what sets it on this system; nullptr where nothing does
};

// The attributes with a letter, from the lowest bit up.
constexpr tAttributeLetter kAttributeLetters[16] = {
    {faReadOnly, 'R', "Read-only", "the owner's write bit is clear"},
    {faHidden, 'H', "Hidden", "the name begins with \".\""},
    {faSysFile, 'S', "System file", nullptr},
    {faVolumeID, 'V', "Volume ID", nullptr},
    {faDirectory, 'D', "Directory", "a folder"},
    {faArchive, 'A', "Archive flag", nullptr},
    {faDevice, 'd', "Device", "a device, FIFO or socket"},
    {faNormal, 'N', "Normal", "a regular file with none of the others"},
    {faTemporary, 'T', "Temporary", nullptr},
    {faSparseFile, 's', "Sparse", "fewer blocks allocated than the size needs"},
    {faReparsePoint, 'r', "Reparse point", "a symbolic link"},
    {faCompressed, 'C', "Compressed", "compressed, as the file system says"},
    {faOffline, 'O', "Offline", nullptr},
    {faNotContentIndexed, 'I', "Not indexed", nullptr},
    {faEncrypted, 'E', "Encrypted", "encrypted, as the file system says"},
    {faVirtual, 'v', "Virtual", nullptr}};

// Gives "1 file", but "0 files" and "2 files".
const char* CountWord(int64_t count, const char* one, const char* many) {
  return count == 1 ? one : many;
}

}  // namespace

// TimeCells_ is built from CellFormat_, which works because CellFormat_ is declared before it; the
// grid and TimeText share this one time-cell maker.
tListing::tListing(tSortGrid& grid, const tLocaleSettings& locale)
    : Grid(grid),
      Locale_(locale),
      CellFormat_(DateTimeCellFormat(locale)),
      TimeCells_(std::make_shared<tTimeCellText>(CellFormat_, locale)) {
  Grid.SetCellTextMaker(TimeCells_);
}

// The grid's title cell at the top left tells whether the Same column stands first.
int32_t tListing::FirstDataColumn() const { return Grid.Cell(0, 0) == kTitleSame ? 1 : 0; }

int32_t tListing::AddRow(std::string_view size, std::string_view modified, std::string_view created,
                         std::string_view accessed, std::string_view attributes,
                         std::string_view path) {
  return FinishRow(
      FillRow(rkNone, size, {}, modified, created, accessed, attributes, path, {}, {}));
}

int32_t tListing::AddChangeRow(tRowKind kind, std::string_view change, std::string_view path) {
  return FinishRow(FillRow(kind, {}, change, {}, {}, {}, {}, path, {}, {}));
}

int32_t tListing::FillRow(tRowKind kind, std::string_view size, std::string_view change,
                          std::string_view modified, std::string_view created,
                          std::string_view accessed, std::string_view attributes,
                          std::string_view path, std::string_view realPath, const tEntryId& id) {
  // The grid always keeps one empty row at its end, and this is the row being filled.
  const int32_t row = Grid.RowCount() - 1;
  int32_t col = FirstDataColumn();
  auto put = [&](std::string_view text) {
    if (HasControlCharacter(text))
      Grid.SetCellText(col++, row, PrintableText(text));
    else
      Grid.SetCellText(col++, row, text);
  };
  put(size);
  if (Options.ShowChange) put(change);
  if (Options.ShowModified) put(modified);
  if (Options.ShowCreated) put(created);
  if (Options.ShowAccessed) put(accessed);
  if (Options.ShowAttributes) put(attributes);
  const int32_t pathCol = col;
  put(path);
  // Rows of rkNone get no row data; all other kinds keep their kind, real path and id beside the
  // cells.
  if (kind != rkNone) {
    // The real path is usually a prefix of the path cell: share its bytes.
    if (path.substr(0, realPath.size()) == realPath && !HasControlCharacter(realPath))
      Grid.SetRowDataFromCell(row, kind, pathCol, realPath.size(), id);
    else
      Grid.SetRowData(row, kind, realPath, id);
  }
  return row;
}

int32_t tListing::FinishRow(int32_t row) {
  // Widens the columns to fit this row, then adds room for one more, so the grid ends with an
  // empty row again: filling row 5 leaves 7 grid rows.
  Grid.WidenColsToRow(row);
  Grid.SetRow(row);
  Grid.SetGridRowCount(row + 2);
  return row;
}

void tListing::AddMessageRow(const std::string& text, const std::string& path) {
  AddMessage(rkMessage, text, path);
}

// The row stands for no entry: its path only goes to BeforeMessageRow.
void tListing::AddMessage(tRowKind kind, const std::string& text, const std::string& path) {
  // The callback runs before the row exists. The message text goes into the path column, and path
  // itself never reaches the grid.
  if (BeforeMessageRow) BeforeMessageRow(path, text);
  FinishRow(FillRow(kind, {}, {}, {}, {}, {}, {}, text, {}, {}));
}

void tListing::AddErrorRow(int code, const std::string& systemText, const std::string& path) {
  if (code == 0) return;
  std::string text = systemText;
  // Drops trailing spaces, control bytes and dots: "Permission denied.\n" with code 13 becomes
  // "Error 13: Permission denied".
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
    text.pop_back();
  AddMessage(rkError, "Error " + std::to_string(code) + ": " + text, path);
}

void tListing::AddFileRow(int64_t size, uint32_t attr, int64_t lastWrite, int64_t creation,
                          int64_t lastAccess, std::string_view path, const tEntryId& id) {
  // Links and devices become rkSpecialFile, and the path also serves as the real path.
  const tRowKind kind = attr & (faReparsePoint | faDevice) ? rkSpecialFile : rkFile;
  AddEntry(kind, size, attr, {lastWrite, creation, lastAccess}, false, path, path, id);
}

void tListing::AddEntry(tRowKind kind, int64_t size, uint32_t attr,
                        const std::array<int64_t, 3>& times, bool timesBlank, std::string_view path,
                        std::string_view realPath, const tEntryId& id) {
  // FillRow leaves the time cells empty; the times are set below as file times.
  const int32_t row =
      FillRow(kind, SizeText(true, size), {}, {}, {}, {},
              Options.ShowAttributes ? AttributeText(attr) : "", path, realPath, id);
  // The size in bytes, which a KByte cell shows rounded (a Byte cell tells it itself).
  if (!Options.ShowBytes) Grid.SetCellNumber(FirstDataColumn(), row, static_cast<double>(size));
  const bool shown[3] = {Options.ShowModified, Options.ShowCreated, Options.ShowAccessed};
  // This must match FillRow's order: the times start after the size column and, when it is shown,
  // after the Change column.
  int32_t col = FirstDataColumn() + (Options.ShowChange ? 2 : 1);
  for (size_t i = 0; i < 3; ++i) {
    if (!shown[i]) continue;
    // A file time of 0 is unknown (no birth time on this file system).
    if (!timesBlank && times[i] != 0) Grid.SetCellMade(col, row, times[i]);
    ++col;
  }
  FinishRow(row);
}

void tListing::AddTotalsRows(std::string_view path, const tDirTotals& totals, uint32_t attr,
                             int64_t lastWrite, int64_t creation, int64_t lastAccess,
                             bool timesBlank, int32_t depth, std::string_view realPath,
                             const tEntryId& id) {
  // A directory row's size includes the hidden bytes, while the summary shows the hidden bytes on
  // a row of their own.
  if (depth > 0) {
    AddEntry(rkDirectory, totals.Bytes + totals.HiddenBytes, attr,
             {lastWrite, creation, lastAccess}, timesBlank, path, realPath, id);
    return;
  }
  if (depth == 0) return;
  auto count = [&](int64_t n) { return Int64ToSepStr(n, 1, true, Locale_); };
  if (totals.Dirs > 0)
    AddRow("", "", "", "", "",
           count(totals.Dirs) + " " + CountWord(totals.Dirs, "directory", "directories"));
  // The files row is written even for 0 files, as "KByte in 0 files", and its text is what
  // IsSummaryRow in ReadReport matches. The directory-count row above has no size, so that reader
  // skips it.
  AddRow(SizeText(true, totals.Bytes), "", "", "", "",
         SizeText(false, 0) + " in " + count(totals.Files) + " " +
             CountWord(totals.Files, "file", "files"));
  if (totals.HiddenFiles > 0)
    AddRow(SizeText(true, totals.HiddenBytes), "", "", "", "",
           SizeText(false, 0) + " in " + count(totals.HiddenFiles) + " hidden " +
               CountWord(totals.HiddenFiles, "file", "files"));
}

std::string tListing::SizeText(bool isValue, int64_t bytes) const {
  if (!isValue) {
    // With isValue false, this gives the unit title instead: "KByte", or "Byte on disk" when
    // DiskUsage and ShowBytes are both set.
    const std::string title = Options.ShowBytes ? kTitleBytes : kTitleKBytes;
    return Options.DiskUsage ? title + kTitleOnDisk : title;
  }
  // Bytes round to the nearest KByte, halves up: 1535 bytes give 1, 1536 give 2.
  const int64_t value = Options.ShowBytes ? bytes : (bytes + 512) / 1024;
  return Int64ToSepStr(value, 1, true, Locale_);
}

std::string tListing::TimeText(int64_t fileTime, bool blank) const {
  // A time of 0 is unknown and shows as empty, as in AddEntry.
  if (blank || fileTime == 0) return {};
  std::string text;
  TimeCells_->Text(fileTime, text);
  return text;
}

std::string tListing::AttributeText(uint32_t attr) {
  // The highest bit stands on the left.
  std::string text(16, ' ');
  // Table entry i puts its letter at index 15 - i. So the first entry, faReadOnly, stands at the
  // right end, and the fifth, faDirectory, at index 11.
  for (size_t i = 0; i < 16; ++i)
    if (attr & kAttributeLetters[i].Bit) text[15 - i] = kAttributeLetters[i].Letter;
  return text;
}

std::vector<std::pair<char, std::string>> AttributeLettersHere() {
  std::vector<std::pair<char, std::string>> letters;
  // Only the letters that have a Here text, in table order.
  for (const tAttributeLetter& a : kAttributeLetters)
    if (a.Here) letters.emplace_back(a.Letter, a.Here);
  return letters;
}

std::string AttributesLegend() {
  std::string text;
  for (const tAttributeLetter& a : kAttributeLetters) {
    if (!text.empty()) text += '\n';
    text += std::string(1, a.Letter) + ":\t" + a.Name;
  }
  return text;
}

bool tListing::IsNew(int32_t row) const {
  // NewRows must be sorted for binary_search to work. The key comes from the row's path as
  // Grid.RowPath gives it, so it follows the row as the rows are sorted.
  return std::binary_search(NewRows.begin(), NewRows.end(), RowKey(Grid.RowPath(row)));
}

int32_t tListing::ColumnIndex(std::string_view title) const {
  int32_t found = -1;
  // Every title cell is scanned, so the last column with a repeated title wins; the result is -1
  // when no column has the title.
  for (int32_t col = 0; col < Grid.ColCount(); ++col)
    if (Grid.Cell(col, 0) == title) found = col;
  return found;
}

}  // namespace quarv
