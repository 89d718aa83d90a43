#pragma once
// Lists one folder for the walk: skips "." and "..", keeps the subfolders and the files that
// match the pattern, with the details a row or a total needs, and reports the entries whose
// details could not be read. It knows nothing of rows or totals.
#include <cstdint>
#include <memory>
#include <string>

#include "output/walk/CountingRules.h"
#include "platform/FileSystem.h"

namespace quarv {

struct tListedEntry {
  enum tKind : uint8_t { kFile, kFolder, kFailed };
  tKind Kind = kFile;
  tFindData Data;  // the name is always set
  int Error = 0;   // kFailed: what the look-up of the entry gave
};

// What subfolders need beyond their listing when they get rows of their own.
struct tFolderFacts {
  bool Rows = false;     // subfolders get rows: each is identified when it is opened
  bool Details = false;  // and their rows show times or attributes
};

struct tListerOptions {
  // The pattern, excludes and the rest; shared, for a helper left stuck in a call may still
  // ask them after its walk has ended.
  std::shared_ptr<const tCountingRules> Rules;
  // Subfolders get their own times and attributes (a column shows them).
  bool FolderDetails = false;
};

class tFolderLister {
 public:
  // folderBelow: the folder's path below the base, for excludes that name paths.
  tFolderLister(tFolderSearch& search, const tListerOptions& options,
                std::string_view folderBelow = {})
      : Search_(search), Options_(options), FolderBelow_(folderBelow) {}

  // The next entry to keep; false at the end, when EndError tells how the listing ended.
  bool Next(tListedEntry& entry);
  int EndError() const { return Search_.EndError(); }
  // Entries seen so far, kept or not, "." and ".." left out.
  int64_t Seen() const { return Seen_; }

 private:
  tFolderSearch& Search_;
  const tListerOptions& Options_;
  std::string_view FolderBelow_;
  tFolderEntry Entry_;
  int64_t Seen_ = 0;
};

}  // namespace quarv
