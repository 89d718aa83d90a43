#include "output/Walk.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <vector>

#include "output/Listing.h"
#include "output/NamePattern.h"
#include "platform/FileAttributes.h"
#include "zusatz/FileTime.h"
#include "zusatz/Paths.h"

namespace quarv {

void ClearTotals(tDirTotals& totals) { totals = tDirTotals{}; }

void CountFile(const tFindData& entry, tDirTotals& totals) {
  if (entry.Attr & faDirectory) return;
  if (entry.Attr & faHidden) {
    totals.HiddenFiles += 1;
    totals.HiddenBytes += SearchRecSize(entry);
  } else {
    totals.Files += 1;
    totals.Bytes += SearchRecSize(entry);
  }
}

void AddSubtotals(tDirTotals& parent, const tDirTotals& child) {
  parent.Bytes += child.Bytes;
  parent.HiddenBytes += child.HiddenBytes;
  parent.Files += child.Files;
  parent.Dirs += child.Dirs + 1;
  parent.HiddenFiles += child.HiddenFiles;
}

bool ReadBaseEntry(tFileSystem& fs, const std::string& directory, tFindData& entry) {
  entry = tFindData{};
  if (fs.LookUp(directory.empty() ? "." : directory, entry) == 0) return true;
  entry = tFindData{};
  return false;
}

namespace {

// The sort key of a name: upper-cased by the locale's rules, compared as bytes.
std::string UpperKey(std::string_view name) {
  std::string key(name);
  bool ascii = true;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (ascii) return key;
  std::mbstate_t in{}, out{};
  std::string upper;
  char buffer[MB_LEN_MAX];
  for (size_t i = 0; i < name.size();) {
    wchar_t wc;
    size_t used = std::mbrtowc(&wc, name.data() + i, name.size() - i, &in);
    if (used == 0 || used > name.size() - i) {  // not a character here: keep the byte
      upper.push_back(key[i++]);
      in = std::mbstate_t{};
      continue;
    }
    size_t written = std::wcrtomb(buffer, static_cast<wchar_t>(std::towupper(wc)), &out);
    if (written == static_cast<size_t>(-1))
      upper.append(name.substr(i, used));
    else
      upper.append(buffer, written);
    i += used;
  }
  return upper;
}

// What the listing alone says of an entry.
uint32_t EntryAttributes(const tFolderEntry& entry) {
  uint32_t attr = entry.Kind == tEntryKind::Directory ? uint32_t{faDirectory} : 0u;
  if (entry.Name.starts_with('.')) attr |= faHidden;
  return attr;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

}  // namespace

struct tWalker::tEntry {
  std::string Key;
  tFindData Data;
  uint32_t Found;  // order of discovery

  // Ascending key; among equal keys the later found first.
  bool operator<(const tEntry& other) const {
    int c = Key.compare(other.Key);
    return c != 0 ? c < 0 : Found > other.Found;
  }
};

void tWalker::AddErrorRow(int code, const std::string& path) {
  if (code != 0) Listing_.AddErrorRow(code, Fs_.ErrorText(code), path);
}

// What one pass over a folder found: its matching files (only when they are listed) and its
// subdirectories, and how the listing ended.
struct tWalker::tFolderPass {
  std::vector<tEntry> Files, Dirs;
  int EndError = kNoMoreFiles;
  bool Listed = false;
};

void tWalker::WalkDirectory(const std::string& directory, const std::string& pattern, int32_t depth,
                            bool timesBlank, const tFindData& own, tDirTotals& totals) {
  // Only what the walk below needs stays in this frame: trees thousands of levels deep
  // recurse through it.
  ++Progress_.Folders;
  const std::string folder = directory.empty() ? "." : directory;
  const int32_t childDepth = depth > 0 ? depth - 1 : depth;
  tFolderPass pass;
  if (Running_) ListFolder(directory, pattern, depth, totals, pass);
  if (Running_) AddFileRows(directory, pass.Files);
  if (Running_) {
    if (!pass.Listed || pass.EndError != kNoMoreFiles) AddErrorRow(pass.EndError, folder);
    std::sort(pass.Dirs.begin(), pass.Dirs.end());
    for (const tEntry& dir : pass.Dirs) {
      if (!(Running_ = PollContinue_())) break;
      tDirTotals child;
      WalkDirectory(JoinPath(directory, dir.Data.Name), pattern, childDepth, false, dir.Data,
                    child);
      AddSubtotals(totals, child);
    }
  }
  if (Options_.ListDirs) {
    const bool patternPath = pattern.empty() || HasWildcard(pattern);
    Listing_.AddTotalsRows(JoinPath(directory, patternPath ? pattern : "/"), totals, own.Attr,
                           own.LastWriteTime, own.CreationTime, own.LastAccessTime, timesBlank,
                           depth, folder);
  }
  Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
}

// One pass over the folder serves both enumerations: the matching files, counted into
// totals, and the subdirectories.
void tWalker::ListFolder(const std::string& directory, const std::string& pattern, int32_t depth,
                         tDirTotals& totals, tFolderPass& pass) {
  const std::string folder = directory.empty() ? "." : directory;
  const bool listFiles = depth > 0 && Options_.ListFiles;
  const int32_t childDepth = depth > 0 ? depth - 1 : depth;
  const bool dirDetails = Options_.NeedDirDetails && Options_.ListDirs && childDepth > 0;
  int openError = 0;
  std::unique_ptr<tFolderSearch> search = Fs_.OpenFolder(folder, openError);
  if (!search) {
    if (openError != kFileNotFound) AddErrorRow(openError, folder);
    pass.EndError = openError;
    return;
  }
  pass.Listed = true;
  tFolderEntry entry;
  uint32_t found = 0;
  while ((Running_ = PollContinue_()) && search->Next(entry)) {
    if (entry.Name == "." || entry.Name == "..") continue;
    ++Progress_.Entries;
    const bool matches = MatchesPattern(entry.Name, pattern, Options_.Utf8Names);
    bool isDir = entry.Kind == tEntryKind::Directory;
    tFindData data;
    data.Name = entry.Name;
    data.Attr = EntryAttributes(entry);
    if (entry.Kind == tEntryKind::Unknown || (!isDir && matches)) {
      const int error = search->Details(entry.Name, data);
      if (error == ENOENT) continue;  // vanished since it was listed
      if (error != 0) {
        AddErrorRow(error, JoinPath(directory, entry.Name));
        continue;
      }
      isDir = data.Attr & faDirectory;
    } else if (isDir && dirDetails) {
      // Only the time and attribute cells need this look-up: when it fails they show what
      // the listing says, so a column never changes which rows exist or the totals.
      tFindData details;
      if (search->Details(entry.Name, details) == 0 && (details.Attr & faDirectory))
        data = std::move(details);
    }
    if (isDir) {
      pass.Dirs.push_back({UpperKey(data.Name), std::move(data), found++});
    } else if (matches) {
      CountFile(data, totals);
      if (listFiles) pass.Files.push_back({UpperKey(data.Name), std::move(data), found++});
    }
  }
  if (Running_) pass.EndError = search->EndError();
  if (pass.EndError != kNoMoreFiles) AddErrorRow(pass.EndError, folder);
}

void tWalker::AddFileRows(const std::string& directory, std::vector<tEntry>& files) {
  std::sort(files.begin(), files.end());
  for (const tEntry& file : files) {
    if (!(Running_ = PollContinue_())) break;
    const tFindData& d = file.Data;
    Listing_.AddFileRow(SearchRecSize(d), d.Attr, d.LastWriteTime, d.CreationTime, d.LastAccessTime,
                        JoinPath(directory, d.Name));
    Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
  }
  std::vector<tEntry>().swap(files);  // a large folder's records go before its subfolders
}

}  // namespace quarv
