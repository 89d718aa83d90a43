#pragma once
// Finding byte-identical files among the rows of the listing. The outcome (group numbers and
// "Err" marks) is that of a pairwise search in which each row is compared with the rows above
// it of equal size text until one is identical; equality is decided from content digests read
// once per file and confirmed byte for byte, so many files of one size cost no quadratic
// number of reads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "entries/ListedEntry.h"
#include "sortgrid/SortGrid.h"
#include "util/LocaleSettings.h"

namespace quarv {

constexpr int64_t kSameBlockSize = 4096;

// Handles pending messages; false when the grouping is to stop.
using tGoOn = std::function<bool()>;

struct tCompareResult {
  bool Same = false;
  bool Err = false;
  std::string Unreadable;  // with Err: the file that failed
  bool TimedOut = false;   // with Err: a read of it did not return in time
};

// A listed file: its path in the listing and the identity the walk saw.
struct tSameFile {
  std::string Path;
  tEntryId Id;
};

class tSameSource;

// Compares the first count bytes of two files block by block and polls after every block.
// Err: a file could not be opened (or is no longer the listed one), or a read failed or came
// up short before a difference was seen. A stop ends the comparison with Same false.
tCompareResult CompareFiles(tSameSource& source, const tSameFile& a, const tSameFile& b,
                            int64_t count, const tGoOn& goOn);

// The same in larger pieces (fewer system calls), still polling after every block: confirms
// a match that the digests found.
tCompareResult ConfirmSameFiles(tSameSource& source, const tSameFile& a, const tSameFile& b,
                                int64_t count, const tGoOn& goOn);

struct tSameGrouping {
  tSortGrid& Grid;
  tFileSystem& Fs;
  tListedBase Base;  // the listed folder, reached only from the helpers
  const tLocaleSettings& Locale;
  int32_t SameCol = 0;
  int32_t SizeCol = 1;
  int32_t LastBodyRow = 0;
  // False when the size cells show KBytes: files are then compared by their real size.
  bool SizesInBytes = true;
  tGoOn GoOn;
  // Threads that read the files ahead of the grouping; 0: none. One more reads what the
  // grouping needs at once: the windows' thread never waits for a read itself.
  int ReadAheadHelpers = 0;
  // A read that has not returned after this long counts as failed (kTimedOut), and its
  // helper is left to end on its own.
  std::chrono::milliseconds ReadTimeout;
  // Told once about each file that the grouping needed but could not open or read to the
  // compared length (it failed, vanished or shrank since the walk); error is kTimedOut when
  // a read of it did not return in time, else 0.
  std::function<void(const std::string& path, int error)> OnUnreadable;
};

// Writes group numbers and "Err" marks into the Same cells of the body rows; false when it
// was stopped.
bool GroupSameFiles(const tSameGrouping& grouping);

}  // namespace quarv
