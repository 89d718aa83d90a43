/*
 * Parses, notes, merges and stores the counting options. kFlags ties each on/off member to its
 * command-line word and to its stored name, so applying, noting, merging, saving and restoring all
 * walk one table. ReadExcludeList checks a list's size limits before PatternLines splits it into
 * patterns. ApplyCountingChange merges a user's change into the kept set, which Save and Restore
 * hold in the store's Options key.
 */
#include "settings/CountingOptions.h"

#include <algorithm>
#include <string_view>

#include "platform/FileReader.h"
#include "ui/Placement.h"

namespace quarv {

namespace {

// The options that are on or off, with their words and the names they are kept under.
struct tFlagOption {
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
constexpr const char* kCompareKept = "Compare";
// 16 MiB for the whole list, 64 KiB for each line.
constexpr size_t kListLimit = 16 << 20, kLineLimit = 64 << 10;

// Calls visit with each line of text (without its "\n") until it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  // Because start may equal the size, text ending in "\n" yields a last empty line, and empty text
  // yields one empty line; "a\nb" yields "a" and "b".
  for (size_t start = 0; start <= text.size();) {
    // For the last line find gives npos, which is clamped to the size.
    const size_t end = std::min(text.find('\n', start), text.size());
    if (!visit(text.substr(start, end - start))) return;
    start = end + 1;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Whether the last character is made literal by a "\" (an odd number of them before it).
bool EscapedAtEnd(std::string_view text) {
  size_t escapes = 0;
  while (escapes + 1 < text.size() && text[text.size() - 2 - escapes] == '\\') ++escapes;
  return escapes % 2 == 1;
}

// The value after "--word=" when arg is that option.
bool ValueOf(const std::string& arg, const std::string& word, std::string& value) {
  if (!arg.starts_with(word + "=")) return false;
  value = arg.substr(word.size() + 1);
  return true;
}

}  // namespace

std::string CountingNote(const tCountingOptions& options) {
  std::string note;
  for (const tFlagOption& flag : kFlags)
    if (options.*flag.Member) note += std::string(note.empty() ? "" : " ") + flag.Word;
  for (const std::string& pattern : options.Excludes)
    note += (note.empty() ? "--exclude=" : " --exclude=") + pattern;
  if (!options.Compare.empty())
    note += (note.empty() ? "--compare=" : " --compare=") + options.Compare;
  return note;
}

std::vector<std::string> PatternLines(const std::string& text) {
  std::vector<std::string> patterns;
  ForEachLine(text, [&patterns](std::string_view line) {
    while (!line.empty() && IsBlank(line.back()) && !EscapedAtEnd(line)) line.remove_suffix(1);
    // A line of only blanks ends empty and is skipped.
    if (!line.empty()) patterns.emplace_back(line);
    return true;
  });
  return patterns;
}

bool ReadExcludeList(const std::string& file, std::vector<std::string>& patterns,
                     std::string& error) {
  const std::string name = file == "-" ? "standard input" : file;
  const tWholeFile list = ReadWholeFile(file, kListLimit);
  if (list.Error != 0) {
    error = name + ": Error " + std::to_string(list.Error) + ": " + list.ErrorText;
    return false;
  }
  // Text longer than the limit is refused here, whatever the reader returned.
  if (list.Text.size() > kListLimit) {
    error = name + ": the exclude list is larger than 16 MiB";
    return false;
  }
  size_t number = 0;
  bool fits = true;
  // The walk stops at the first overlong line, so number is that line's 1-based number.
  ForEachLine(list.Text, [&](std::string_view line) {
    ++number;
    return fits = line.size() <= kLineLimit;
  });
  if (!fits) {
    error =
        name + ": line " + std::to_string(number) + " of the exclude list is longer than 64 KiB";
    return false;
  }
  for (std::string& pattern : PatternLines(list.Text)) patterns.push_back(std::move(pattern));
  return true;
}

bool ApplyCountingOption(const std::string& arg, tCountingOptions& options, std::string& error) {
  for (const tFlagOption& flag : kFlags) {
    if (arg == flag.Word) {
      options.*flag.Member = true;
      return true;
    }
  }
  std::string value;
  // "--links=each" turns LinksOnce off; a plain "--links=once" already matched as a flag above.
  if (ValueOf(arg, "--links", value)) {
    if (value != "once" && value != "each") {
      error = "--links takes once or each, not '" + value + "'";
      return false;
    }
    options.LinksOnce = value == "once";
    return true;
  }
  // Each --exclude adds a pattern; a repeated pattern is added again.
  if (ValueOf(arg, "--exclude", value)) {
    if (value.empty()) {
      error = "--exclude needs a pattern";
      return false;
    }
    options.Excludes.push_back(value);
    return true;
  }
  if (ValueOf(arg, "--compare", value)) {
    if (value.empty()) {
      error = "--compare needs a report";
      return false;
    }
    options.Compare = value;
    return true;
  }
  // Also reached by a flag word with a value, such as "--disk-usage=yes", which matches no entry.
  error = "unknown option '" + arg + "'";
  return false;
}

void ApplyCountingChange(const tCountingOptions& before, const tCountingOptions& after,
                         tCountingOptions& kept) {
  // Only flags that differ between before and after are written; kept keeps its own value for the
  // rest.
  for (const tFlagOption& flag : kFlags)
    if (before.*flag.Member != after.*flag.Member) kept.*flag.Member = after.*flag.Member;
  const auto holds = [](const std::vector<std::string>& patterns, const std::string& pattern) {
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
  };
  // Patterns the change took away leave kept; patterns only kept has stay.
  std::erase_if(kept.Excludes, [&](const std::string& pattern) {
    return holds(before.Excludes, pattern) && !holds(after.Excludes, pattern);
  });
  // Each added pattern joins kept once, at its end.
  for (const std::string& pattern : after.Excludes)
    if (!holds(before.Excludes, pattern) && !holds(kept.Excludes, pattern))
      kept.Excludes.push_back(pattern);
  if (before.Compare != after.Compare) kept.Compare = after.Compare;
}

bool SaveCountingOptions(tPlacementStore& store, const tCountingOptions& options) {
  try {
    if (!OpenProgramKey(store, "Options")) return false;
    for (const tFlagOption& flag : kFlags) store.WriteInteger(flag.Kept, options.*flag.Member);
    std::string excludes;
    // Each pattern is ended by "\n", so PatternLines splits them apart again on restore.
    for (const std::string& pattern : options.Excludes) excludes += pattern + "\n";
    store.WriteText(kExcludesKept, excludes);
    store.WriteText(kCompareKept, options.Compare);
    // The result is CloseKey's, so a failed close reports false after all the writes.
    return store.CloseKey();
  } catch (...) {
    return false;
  }
}

bool RestoreCountingOptions(tPlacementStore& store, tCountingOptions& options) {
  try {
    if (!OpenProgramKey(store, "Options")) return false;
    tCountingOptions kept;
    for (const tFlagOption& flag : kFlags) {
      int32_t on = 0;
      // A missing or unreadable value reads as off.
      kept.*flag.Member = store.ReadInteger(flag.Kept, on) && on != 0;
    }
    std::string excludes;
    // Without an Excludes value the list stays empty.
    if (store.ReadText(kExcludesKept, excludes)) kept.Excludes = PatternLines(excludes);
    store.ReadText(kCompareKept, kept.Compare);
    store.CloseKey();
    // options is replaced only here, so a throw while reading leaves it as it was.
    options = kept;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quarv
