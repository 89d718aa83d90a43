#pragma once
// A run compared with an earlier report: "where did my space go". The report is read before
// the walk, so that one that is none to compare with ends the run before it starts, and
// again after it, row by row against the listing's rows hashed by their relative paths: the
// report is never held. Each body row gets its Change (the new size less the old one), each
// entry of the report that is gone a row of its own, and the summary the change of the total
// since the report was written and the new and gone files. Rows match by their path below
// the listed folder, so that a report of the same tree made under another mount point or on
// another machine compares; folder rows with folder rows, file rows with file rows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "output/compare/ReportReader.h"
#include "output/compare/RowIndex.h"
#include "output/report/DirTotals.h"
#include "platform/FileSystem.h"
#include "util/LocaleSettings.h"

namespace quarv {

class tListing;

// What the run lists, as the walk writes it.
struct tComparedRun {
  std::string Directory;     // the listed folder, as the paths begin with it
  std::string FolderSuffix;  // what a folder row's path has after the folder: the pattern, or "/"
  bool Bytes = false;        // sizes in bytes, else KBytes
  bool Files = false, Folders = false;  // file rows, folder rows
  int32_t FolderLevels = INT32_MAX;     // as tListing's
  tLocaleSettings Locale;
};

class tComparison {
 public:
  // Reads report before a run; nullptr, with the message ("old.txt: line 3 has ..."), when
  // it is none to compare with: missing, unreadable, or no report of Quarv's with titles.
  // pollContinue answers whether to go on; nullptr without a message when it said no.
  static std::unique_ptr<tComparison> Read(tFileSystem& fs, const std::string& report,
                                           const tComparedRun& run,
                                           const std::function<bool()>& pollContinue,
                                           std::string& message);

  // After the walk, before the listing's summary: the Change cells of the body rows, and a
  // row for each entry of the report that the run no longer has (a gone folder's folders
  // below it are in its row). pollContinue answers whether to go on. False, with the message,
  // when the report cannot be read again, or reads otherwise now.
  bool AddChanges(tListing& listing, const std::function<bool()>& pollContinue,
                  std::string& message);
  // After the listing's summary: the change of the total since the report was written and,
  // where both list files, the bytes of the new files and of the gone ones.
  void AddSummary(tListing& listing, const tDirTotals& totals) const;

 private:
  tComparison(tFileSystem& fs, const std::string& report, const tComparedRun& run)
      : Fs_(fs), Report_(report), Run_(run) {}
  // Reads the report from its start: "" or what is wrong with it.
  std::string ReadPass(const tReportRow& row, tReportRead& read);
  // "" or what is wrong with the report; stopped when pollContinue said no.
  std::string CheckReport(const std::function<bool()>& pollContinue, bool& stopped);
  // The listing's rows of the kinds both list, by their keys.
  tRowIndex IndexOfRows(const tListing& listing) const;
  // What the report's row of that path and size says of the listing: the Change of the row
  // it matches, or a row of its own when it is gone.
  void CompareRow(tListing& listing, tRowIndex& index, std::string_view path, int64_t size);
  // The bytes a row lists.
  int64_t RowBytes(const tListing& listing, int32_t row) const;
  // The rows the report did not have: their whole size.
  void AddNewRows(tListing& listing, const tRowIndex& index);
  // A size in KBytes or bytes in the Change column's unit.
  int64_t InUnit(int64_t size, bool kbytes) const;
  std::string ChangeText(int64_t change) const;
  // The Change column's unit word.
  std::string Unit(const tListing& listing) const;

  tFileSystem& Fs_;
  const std::string Report_;
  const tComparedRun Run_;
  std::unique_ptr<tFolder> Folder_;  // where the report lies
  std::string Name_;
  tEntryId Id_;
  int64_t Written_ = 0;  // the report's modification time
  tReportRead Old_;      // what its titles and summary say
  bool OldListsFiles_ = false, OldListsFolders_ = false;
  std::string OldPrefix_;  // how the report's paths begin
  std::string Prefix_;     // how the run's paths begin
  // The Change column, and whether the run and the report both list files and folders.
  int32_t ChangeCol_ = -1, SizeCol_ = -1;
  bool Files_ = false, Folders_ = false;
  int64_t NewFiles_ = 0, NewFileBytes_ = 0, GoneFiles_ = 0, GoneFileBytes_ = 0;
};

}  // namespace quarv
