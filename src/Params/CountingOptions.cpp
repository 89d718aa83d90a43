/*
 * Converts the counting options (on/off flags and a list of exclude patterns) between three forms:
 * command-line words, a one-line note, and values kept in a placement store under the program's
 * "Options" key. The kFlags table drives every conversion, so a flag added to it is parsed, noted,
 * saved and restored with no other change. Exclude patterns are kept as one text with a newline
 * after each pattern, and PatternLines splits that text back into the list.
 */
#include "Params/CountingOptions.h"

#include <fstream>
#include <iterator>

#include "zusatz/Placement.h"

namespace quarv {

namespace {

// The options that are on or off, with their words and the names they are kept under.
struct tFlagOption {
  // A pointer to member, so one loop can read or set any flag of a tCountingOptions.
  bool tCountingOptions::*Member;
  const char* Word;
  const char* Kept;
};
constexpr tFlagOption kFlags[] = {
    {&tCountingOptions::LinksOnce, "--links=once", "LinksOnce"},
    {&tCountingOptions::DiskUsage, "--disk-usage", "DiskUsage"},
    {&tCountingOptions::OneFileSystem, "--one-file-system", "OneFileSystem"},
    {&tCountingOptions::ExcludeCaches, "--exclude-caches", "ExcludeCaches"},
    {&tCountingOptions::KernelFileSystems, "--kernel-fs", "KernelFileSystems"},
};
constexpr const char* kExcludesKept = "Excludes";

// The value after "--word=" when arg is that option.
bool ValueOf(const std::string& arg, const std::string& word, std::string& value) {
  // The "=" in the prefix keeps "--exclude-from=list" from matching "--exclude", and it makes a
  // bare "--links" fall through to the unknown-option error.
  if (!arg.starts_with(word + "=")) return false;
  value = arg.substr(word.size() + 1);
  return true;
}

}  // namespace

// Flags come first in table order, then one --exclude= per pattern, all joined by single blanks.
// DiskUsage on with Excludes {"*.o"} gives "--disk-usage --exclude=*.o". With nothing set the note
// is empty.
std::string CountingNote(const tCountingOptions& options) {
  std::string note;
  for (const tFlagOption& flag : kFlags)
    if (options.*flag.Member) note += std::string(note.empty() ? "" : " ") + flag.Word;
  for (const std::string& pattern : options.Excludes)
    note += (note.empty() ? "--exclude=" : " --exclude=") + pattern;
  return note;
}

// Splits at '\n', drops one trailing '\r' per line so CRLF lists work, and skips empty lines:
// "a\r\n\nb" gives {"a", "b"}.
std::vector<std::string> PatternLines(const std::string& text) {
  std::vector<std::string> patterns;
  size_t start = 0;
  // The "<=" lets a last line without '\n' be read. After a final '\n', one more empty line is
  // read and skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) patterns.push_back(line);
    start = end + 1;
  }
  return patterns;
}

// Exact flag words only switch a flag on. "--links=each" is the only word that clears a flag. On
// failure error is set and false is returned. On success error is left as it was.
bool ApplyCountingOption(const std::string& arg, tCountingOptions& options, std::string& error) {
  for (const tFlagOption& flag : kFlags) {
    if (arg == flag.Word) {
      options.*flag.Member = true;
      return true;
    }
  }
  std::string value;
  if (ValueOf(arg, "--links", value)) {
    if (value != "once" && value != "each") {
      error = "--links takes once or each, not '" + value + "'";
      return false;
    }
    options.LinksOnce = value == "once";
    return true;
  }
  if (ValueOf(arg, "--exclude", value)) {
    if (value.empty()) {
      error = "--exclude needs a pattern";
      return false;
    }
    options.Excludes.push_back(value);
    return true;
  }
  if (ValueOf(arg, "--exclude-from", value)) {
    // The whole file is read in binary mode, so any '\r' reaches PatternLines and is stripped
    // there. Its patterns are appended to those already given.
    std::ifstream in(value, std::ios::binary);
    if (!in) {
      error = "cannot read the exclude list " + value;
      return false;
    }
    for (std::string& pattern : PatternLines(std::string(std::istreambuf_iterator<char>(in), {})))
      options.Excludes.push_back(std::move(pattern));
    return true;
  }
  error = "unknown option '" + arg + "'";
  return false;
}

// Each flag is written as 0 or 1. Any exception from the store becomes false, and otherwise the
// result is CloseKey's.
bool SaveCountingOptions(tPlacementStore& store, const tCountingOptions& options) {
  try {
    if (!OpenProgramKey(store, "Options")) return false;
    for (const tFlagOption& flag : kFlags) store.WriteInteger(flag.Kept, options.*flag.Member);
    std::string excludes;
    for (const std::string& pattern : options.Excludes) excludes += pattern + "\n";
    store.WriteText(kExcludesKept, excludes);
    return store.CloseKey();
  } catch (...) {
    return false;
  }
}

bool RestoreCountingOptions(tPlacementStore& store, tCountingOptions& options) {
  try {
    if (!OpenProgramKey(store, "Options")) return false;
    // Values are read into a fresh object and copied only at the end, so a failed open or a throw
    // leaves options untouched. A flag the store lacks reads as off.
    tCountingOptions kept;
    for (const tFlagOption& flag : kFlags) {
      int32_t on = 0;
      kept.*flag.Member = store.ReadInteger(flag.Kept, on) && on != 0;
    }
    std::string excludes;
    if (store.ReadText(kExcludesKept, excludes)) kept.Excludes = PatternLines(excludes);
    store.CloseKey();
    options = kept;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quarv
