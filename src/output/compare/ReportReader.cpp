/*
 * Reads a report written with titles. The first line gives the positions of the size and Path
 * columns and the size title's text; each later line is split on tabs, and rows with a size go to
 * the caller's callback in file order. A row that looks like the files' summary is held back and
 * passed on as a body row only if another sized row follows it. The one still held at the end,
 * with its hidden-files row, gives the totals.
 */
#include "output/compare/ReportReader.h"

#include <cstring>
#include <optional>

#include "output/compare/GroupedNumber.h"
#include "output/compare/ReportLines.h"
#include "output/report/ColumnTitles.h"

namespace quarv {

namespace {

std::string LineText(int64_t number) { return "line " + std::to_string(number); }

// Matches "Byte", "KByte", "Byte on disk" and "KByte on disk".
bool IsSizeTitle(std::string_view title) {
  for (const char* unit : {kTitleBytes, kTitleKBytes})
    if (title == unit || title == std::string(unit) + kTitleOnDisk) return true;
  return false;
}

// The fields of a line that the reader looks at; false when the line has not as many
// fields as the titles.
class tFields {
 public:
  // Every field is counted, even past the titles, so that the problem can say how many the line
  // has; when a line is too short, Size and Path keep their earlier views, and Split then returns
  // false.
  bool Split(std::string_view line, const tReportColumns& columns) {
    int32_t field = 0;
    size_t start = 0;
    for (;;) {
      const void* tab = std::memchr(line.data() + start, '\t', line.size() - start);
      const size_t end =
          tab ? static_cast<size_t>(static_cast<const char*>(tab) - line.data()) : line.size();
      if (field == columns.Size) Size = line.substr(start, end - start);
      if (field == columns.Path) Path = line.substr(start, end - start);
      ++field;
      if (!tab) break;
      start = end + 1;
    }
    Count = field;
    return field == columns.Fields;
  }
  std::string_view Size, Path;
  int32_t Count = 0;
};

// "KByte in 1,234 files", or with hidden: "KByte in 3 hidden files"; head is "KByte in ".
bool IsSummaryRow(std::string_view path, std::string_view head, bool hidden) {
  if (!path.starts_with(head)) return false;
  path.remove_prefix(head.size());
  const std::string_view tail = hidden ? " hidden file" : " file";
  // The 's' is optional, so "1 file" and "2 files" both match. With hidden false, "KByte in 3
  // hidden files" is no match, because "3 hidden" is no number.
  if (path.ends_with('s')) path.remove_suffix(1);
  if (!path.ends_with(tail)) return false;
  path.remove_suffix(tail.size());
  int64_t count = 0;
  return ReadGroupedNumber(path, count);
}

// Reads the titles; "" or what is wrong with them.
std::string ReadTitles(std::string_view line, tReportColumns& columns) {
  int32_t field = 0;
  // When a title appears twice, the later column wins, and KBytes follows whichever size title was
  // kept.
  for (size_t start = 0;; ++field) {
    const size_t end = std::min(line.find('\t', start), line.size());
    const std::string_view title = line.substr(start, end - start);
    if (IsSizeTitle(title)) {
      columns.Size = field;
      columns.KBytes = title.starts_with(kTitleKBytes);
    }
    if (title == kTitlePath) columns.Path = field;
    if (end == line.size()) break;
    start = end + 1;
  }
  columns.Fields = field + 1;
  if (columns.Size < 0 && columns.Path < 0)
    return "has no column titles: a report written with -N has none, and cannot be compared";
  if (columns.Size < 0) return "has no size title (Byte or KByte)";
  if (columns.Path < 0) return "has no Path title";
  return {};
}

// The summary's row of the files, met among the rows: it is the summary only when no body
// row follows it (a file of that name could stand in the listed folder itself).
struct tHeldRow {
  std::string Path;
  int64_t Size = 0;
};
struct tSummaryCandidate {
  tHeldRow Files;
  std::optional<tHeldRow> Hidden;
};

std::string FieldsProblem(int64_t line, const tFields& fields, const tReportColumns& columns) {
  return LineText(line) + " has " + std::to_string(fields.Count) +
         (fields.Count == 1 ? " field" : " fields") + " where the titles have " +
         std::to_string(columns.Fields);
}

std::string SizeProblem(int64_t line, std::string_view size) {
  return LineText(line) + " has the size '" + std::string(size) + "', which is no number";
}

}  // namespace

tReportRead ReadReport(tFileReader& reader, const tReportRow& row) {
  tReportRead read;
  tReportColumns& columns = read.Columns;
  tReportLines lines(reader);
  std::string_view line;
  if (!lines.Next(line)) {
    read.Problem = lines.Problem().empty() ? "is empty" : lines.Problem();
    return read;
  }
  if (std::string problem = ReadTitles(line, columns); !problem.empty()) {
    read.Problem = LineText(1) + " " + problem;
    return read;
  }
  // The summary rows begin with the size title.
  tFields titles;
  // Only the size title's own text is wanted here: "KByte on disk" makes the head "KByte on disk
  // in ".
  titles.Split(line, columns);
  const std::string unit(titles.Size), head = unit + " in ";
  std::optional<tSummaryCandidate> summary;
  bool goOn = true;
  // Passes a held row on as a body row; once the callback has returned false, no later held row is
  // passed.
  const auto held = [&](const tHeldRow& r) { goOn = goOn && row(r.Path, r.Size); };
  tFields fields;
  while (goOn && lines.Next(line)) {
    if (!fields.Split(line, columns)) {
      read.Problem = FieldsProblem(lines.Number(), fields, columns);
      return read;
    }
    // Error, message and directory-count rows have no size, so they never reach the callback and
    // never end a held summary.
    if (fields.Size.empty()) continue;
    int64_t size = 0;
    if (!ReadGroupedNumber(fields.Size, size)) {
      read.Problem = SizeProblem(lines.Number(), fields.Size);
      return read;
    }
    // Among sized rows, the hidden row comes straight after the files row: "KByte in 3 hidden
    // files" joins the held candidate.
    if (summary && !summary->Hidden && IsSummaryRow(fields.Path, head, true)) {
      summary->Hidden = tHeldRow{std::string(fields.Path), size};
      continue;
    }
    // Any other sized row shows that the held rows were entries of the listed folder itself, so
    // they go out first, in file order.
    if (summary) {
      held(summary->Files);
      if (summary->Hidden) held(*summary->Hidden);
      summary.reset();
      if (!goOn) break;
    }
    if (IsSummaryRow(fields.Path, head, false)) {
      summary = tSummaryCandidate{{std::string(fields.Path), size}, std::nullopt};
      continue;
    }
    goOn = row(fields.Path, size);
  }
  if (!lines.Problem().empty()) {
    read.Problem = lines.Problem();
  } else if (!goOn) {
    // The callback stopped the reading: there is no problem, and no totals are set.
    return read;
  } else if (!summary) {
    read.Problem = "has no summary row (\"" + unit +
                   " in ... files\"): it is cut short, or no report of Quarv's";
  } else {
    // The last held candidate is the summary. Its sizes are in the report's unit, and Hidden is 0
    // where no hidden row came.
    read.Files = summary->Files.Size;
    read.Hidden = summary->Hidden ? summary->Hidden->Size : 0;
  }
  return read;
}

}  // namespace quarv
