#pragma once
// The directory walk: counts the files that match the pattern, descends into every
// subdirectory and emits, per directory, its file rows in name order, then the blocks of
// its subdirectories in name order, then its own row.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/report/DirTotals.h"
#include "output/walk/FolderLister.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"

namespace quarv {

class tListing;
class tReadAhead;
struct tFolderNode;

void ClearTotals(tDirTotals& totals);
void CountFile(const tFindData& entry, tDirTotals& totals);
void AddSubtotals(tDirTotals& parent, const tDirTotals& child);

// The base directory's own entry; false when it has none.
bool ReadBaseEntry(tFileSystem& fs, const std::string& directory, tFindData& entry);

struct tWalkOptions {
  bool ListFiles = false;       // "Show files"
  bool ListDirs = false;        // "Summary all directories"
  bool NeedDirDetails = false;  // a time or attribute column shows directory details
  int ReadAheadHelpers = 0;     // threads that list folders ahead of the walk
  const std::atomic<bool>* StopRequested = nullptr;  // raised by the Stop command
};

struct tWalkProgress {
  int64_t Entries = 0;
  int64_t Folders = 0;
};

class tWalker {
 public:
  // rules: what counts and what is entered beyond the folders' listings; the walk tells it
  // what it left out. pollContinue processes pending messages (now and then) and answers
  // whether to go on.
  tWalker(tFileSystem& fs, tListing& listing, std::shared_ptr<tCountingRules> rules,
          tWalkOptions options, std::function<bool()> pollContinue, tWalkProgress& progress)
      : Fs_(fs),
        Listing_(listing),
        Rules_(rules),
        Options_(options),
        PollContinue_(std::move(pollContinue)),
        Progress_(progress) {}

  // Walks directory (empty: the current one) and everything below it into totals. Folders
  // are opened relative to their parent, so neither the depth of the tree nor the length
  // of its paths is limited, and the walk's own stack stays flat.
  void WalkDirectory(const std::string& directory, const std::string& pattern, int32_t depth,
                     bool timesBlank, const tFindData& own, tDirTotals& totals);

 private:
  struct tFrame;
  // Puts the folder on the walk's stack, name below the current directory (empty: the base).
  void Enter(std::vector<tFrame>& stack, std::shared_ptr<tFolderNode> node, std::string_view name,
             bool timesBlank);
  void ListFolder(tReadAhead& ahead, tFrame& frame);
  void OrderFileRows(int32_t firstRow);
  void Leave(std::vector<tFrame>& stack, tDirTotals& totals);
  void AddErrorRow(int code, const std::string& path);
  // The two passes over a folder's entries: the files that match the pattern, the folders.
  enum class tPass : uint8_t { Pattern, Directories };
  // The row of a pass for a failure of the folder's listing: at its open, or at its end.
  void AddPassErrorRow(tPass pass, int code, bool atOpen, const std::string& folder);
  const tPathRules& Paths_ = PlatformPaths();
  bool Running_ = true;
  std::string Pattern_;
  std::string Directory_;  // of the folder on top of the walk's stack
  tFileSystem& Fs_;
  tListing& Listing_;
  std::shared_ptr<tCountingRules> Rules_;
  tWalkOptions Options_;
  std::function<bool()> PollContinue_;
  tWalkProgress& Progress_;
};

}  // namespace quarv
