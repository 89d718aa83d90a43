#pragma once
// How a run counts beyond the switch letters, and the report it compares with: the long
// options of the command line (--links=once, --disk-usage, --one-file-system, --exclude...,
// --exclude-caches, --kernel-fs, --compare). The output window's Parameters menu sets them
// too; what it sets is kept across starts.
#include <string>
#include <vector>

#include "ui/PlacementStore.h"

namespace quarv {

struct tCountingOptions {
  bool LinksOnce = false;
  bool DiskUsage = false;
  bool OneFileSystem = false;
  bool ExcludeCaches = false;
  bool KernelFileSystems = false;
  std::vector<std::string> Excludes;
  std::string Compare;  // the report a run compares with; empty for none
  bool operator==(const tCountingOptions&) const = default;
};

// What is on, as the command line says it ("--links=once --exclude=*.o --compare=old.txt");
// empty for nothing.
std::string CountingNote(const tCountingOptions& options);

// Applies one "--word" of the command line, in one word with its value ("--exclude=*.o"). False,
// with what is wrong, for a word that is no counting option, or a value it does not take.
// Exclude lists are no word of this kind: the command line reads them into patterns first.
bool ApplyCountingOption(const std::string& arg, tCountingOptions& options, std::string& error);

// The patterns of an exclude list, one a line, without the blanks at the end of a line (a
// blank after "\" stays: "name\ "); empty lines are none.
std::vector<std::string> PatternLines(const std::string& text);

// The patterns of the exclude list in file ("-": standard input). False, with the message
// for standard error ("list: Error 21: Is a directory"), when it cannot be read, or is
// larger than 16 MiB or has a line longer than 64 KiB: no list of patterns is.
bool ReadExcludeList(const std::string& file, std::vector<std::string>& patterns,
                     std::string& error);

// Applies to kept what changed from before to after: each option turned on or off, each
// pattern added or taken away, the report compared with.
void ApplyCountingChange(const tCountingOptions& before, const tCountingOptions& after,
                         tCountingOptions& kept);

// Kept in the store's Options key; false when the store cannot be reached (nothing changes).
bool SaveCountingOptions(tPlacementStore& store, const tCountingOptions& options);
bool RestoreCountingOptions(tPlacementStore& store, tCountingOptions& options);

}  // namespace quarv
