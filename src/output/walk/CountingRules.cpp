#include "output/walk/CountingRules.h"

#include <functional>

#include "output/walk/NamePattern.h"
#include "platform/PlatformPaths.h"

namespace quarv {

namespace {

// A key of the path folderBelow/name: the walk and a row action make it of the same parts.
uint64_t PathKey(std::string_view folderBelow, std::string_view name) {
  const uint64_t folder = std::hash<std::string_view>()(folderBelow);
  return folder ^ (std::hash<std::string_view>()(name) + 0x9E3779B97F4A7C15ULL + (folder << 6) +
                   (folder >> 2));
}

// The folder part and the name of a path below the base.
std::pair<std::string_view, std::string_view> FolderAndName(std::string_view below) {
  return {PlatformPaths().ParentPath(below), PlatformPaths().LastPart(below)};
}

}  // namespace

tFoldersAbove::~tFoldersAbove() {
  std::shared_ptr<tFoldersAbove> up = std::move(Up);
  // Only the last owner of a link lets it go; taking its own link first keeps it from
  // letting go of the rest in turn.
  while (up && up.use_count() == 1) {
    std::shared_ptr<tFoldersAbove> next = std::move(up->Up);
    up = std::move(next);
  }
}

tCountingRules::tCountingRules(bool utf8Names, tCounting counting, tExcludes excludes)
    : Utf8Names_(utf8Names), Counting_(counting), Excludes_(std::move(excludes)) {}

void tCountingRules::SetListing(std::string base, const tEntryId& baseId, std::string pattern) {
  BasePath_ = std::move(base);
  BaseDevice_ = baseId.Dev;
  Pattern_ = std::move(pattern);
}

std::string_view tCountingRules::Below(std::string_view path) const {
  return PlatformPaths().PathBelow(BasePath_, path).value_or(path);
}

bool tCountingRules::Matches(std::string_view name) const {
  return MatchesPattern(name, Pattern_, Utf8Names_);
}

bool tCountingRules::OnOtherDevice(const tEntryId& id) const {
  return Counting_.OneFileSystem && id.Dev != BaseDevice_;
}

bool tCountingRules::Enters(tFolder& folder, const tFolderPlace& place,
                            const tFoldersAbove* above) const {
  if (above) {
    const bool otherDevice = place.Id.Dev != above->Id.Dev;
    if (otherDevice && !Counting_.KernelFileSystems && folder.OnKernelFileSystem()) return false;
    // Only a mount can make a folder one of those above it (a bind mount inside itself): it
    // is listed with nothing below, as du does, or the walk would count the tree again.
    if (otherDevice || place.MountRoot) {
      for (const tFoldersAbove* up = above; up != nullptr; up = up->Up.get())
        if (up->Id.SameIndex(place.Id)) return false;
    }
  }
  return !Counting_.ExcludeCaches || !IsTaggedCache(folder);
}

// A cache directory tag (bford.net/cachedir): a file CACHEDIR.TAG whose first bytes are
// the signature, which programs put in folders that they can make anew.
bool tCountingRules::IsTaggedCache(tFolder& folder) {
  static constexpr std::string_view kSignature = "Signature: 8a477f597d28d172789f06886806bc55";
  tFindData tag;
  if (folder.LookUp("CACHEDIR.TAG", tag) != 0) return false;
  int error = 0;
  const std::unique_ptr<tFileReader> reader = folder.OpenFile("CACHEDIR.TAG", tag.Id, error);
  char head[kSignature.size()];
  return reader && reader->Read(head, sizeof head) == static_cast<int64_t>(sizeof head) &&
         std::string_view(head, sizeof head) == kSignature;
}

void tCountingRules::NotEntered(std::string_view path) { NotEntered_.emplace(Below(path)); }

bool tCountingRules::CountsHere(const tFindData& file, std::string_view folderBelow) {
  return CountedAt_.try_emplace(file.Id, PathKey(folderBelow, file.Name)).second;
}

bool tCountingRules::LeavesOutBelow(std::string_view path) const {
  if (Pattern_ != "*" || !Excludes_.Empty() || (Counting_.LinksOnce && !CountedAt_.empty()))
    return true;
  // A folder at path or below it that the walk did not enter.
  const std::string_view below = Below(path);
  for (auto at = NotEntered_.lower_bound(below); at != NotEntered_.end() && at->starts_with(below);
       ++at) {
    if (below.empty() || at->size() == below.size() ||
        (*at)[below.size()] == PlatformPaths().Separator())
      return true;
  }
  return false;
}

bool tCountingRules::FileCounted(std::string_view path, const tFindData& found) const {
  const auto [folderBelow, name] = FolderAndName(Below(path));
  if (!Matches(name) || Excluded(name, folderBelow)) return false;
  if (!Counting_.LinksOnce) return true;
  // A file the walk met at one name only, or never, has no other name it counted at.
  const auto counted = CountedAt_.find(found.Id);
  return counted == CountedAt_.end() || counted->second == PathKey(folderBelow, name);
}

tCountingRules::tFolderCount tCountingRules::FolderCounted(std::string_view path) const {
  const std::string_view below = Below(path);
  const auto [folderBelow, name] = FolderAndName(below);
  // The base itself is never left out by name.
  if (!below.empty() && Excluded(name, folderBelow)) return tFolderCount::LeftOut;
  return NotEntered_.contains(below) ? tFolderCount::Listed : tFolderCount::Entered;
}

}  // namespace quarv
