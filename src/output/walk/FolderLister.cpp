#include "output/walk/FolderLister.h"

#include "platform/ErrorCodes.h"
#include "platform/FileAttributes.h"

namespace quarv {

namespace {

// What the listing alone says of an entry.
uint32_t EntryAttributes(const tFolderEntry& entry) {
  uint32_t attr = entry.Kind == tEntryKind::Directory ? uint32_t{faDirectory} : 0u;
  if (entry.Name.starts_with('.')) attr |= faHidden;
  return attr;
}

}  // namespace

bool tFolderLister::Next(tListedEntry& listed) {
  while (Search_.Next(Entry_)) {
    if (Entry_.Name == "." || Entry_.Name == "..") continue;
    ++Seen_;
    const tCountingRules& rules = *Options_.Rules;
    if (rules.Excluded(Entry_.Name, FolderBelow_)) continue;
    const bool matches = rules.Matches(Entry_.Name);
    bool isDir = Entry_.Kind == tEntryKind::Directory;
    if (!isDir && !matches && Entry_.Kind != tEntryKind::Unknown) continue;
    listed.Data = tFindData{};
    listed.Data.Name = Entry_.Name;
    listed.Data.Attr = EntryAttributes(Entry_);
    listed.Error = 0;
    if (Entry_.Kind == tEntryKind::Unknown || !isDir) {
      const int error = Search_.Details(Entry_.Name, listed.Data);
      if (error == kFileNotFound) continue;  // vanished since it was listed
      if (error != 0) {
        listed.Kind = tListedEntry::kFailed;
        listed.Error = error;
        listed.Data.Name = Entry_.Name;
        return true;
      }
      isDir = listed.Data.Attr & faDirectory;
      if (!isDir && !matches) continue;
      if (rules.Counting().DiskUsage && !isDir) {
        listed.Data.FindSizeHigh = static_cast<uint32_t>(listed.Data.Allocated >> 32);
        listed.Data.FindSizeLow = static_cast<uint32_t>(listed.Data.Allocated);
      }
    } else if (Options_.FolderDetails) {
      // Only the time and attribute cells need this look-up: when it fails they show what
      // the listing says, so a column never changes which rows exist or the totals.
      tFindData details;
      if (Search_.Details(Entry_.Name, details) == 0 && (details.Attr & faDirectory))
        listed.Data = std::move(details);
    }
    listed.Kind = isDir ? tListedEntry::kFolder : tListedEntry::kFile;
    return true;
  }
  return false;
}

}  // namespace quarv
