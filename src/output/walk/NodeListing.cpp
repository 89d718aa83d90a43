#include "output/walk/NodeListing.h"

#include <algorithm>
#include <numeric>

#include "output/walk/NameOrder.h"
#include "platform/PlatformPaths.h"

namespace quarv {

tNodeListing::tNodeListing(tFolderNode& node, const tListerOptions& options,
                           tFolderFacts folderFacts)
    : ChildDepth_(node.Depth > 0 ? node.Depth - 1 : node.Depth),
      Options_(options),
      Below_(node.Below),
      Above_(std::move(node.Above)),
      Id_(node.Own.Id) {
  const tCountingRules& rules = *Options_.Rules;
  // Staying on one file system needs each subfolder's device, read without entering it.
  Options_.FolderDetails =
      (folderFacts.Details && ChildDepth_ > 0) || rules.Counting().OneFileSystem;
  if (node.Parent && node.Own.Id != tEntryId{} && rules.OnOtherDevice(node.Own.Id)) {
    node.Parent.reset();
    NothingBelow_ = true;
  } else {
    Open(node, folderFacts);
  }
  if (NothingBelow_) {
    EndError_ = kNoMoreFiles;  // listed with nothing below it, and no error
    return;
  }
  if (Folder_) Search_ = Folder_->Search(OpenError_);
  if (Search_) Lister_.emplace(*Search_, Options_, Below_);
}

void tNodeListing::Open(tFolderNode& node, tFolderFacts folderFacts) {
  if (node.Opened) {
    Folder_ = std::move(node.Opened);
  } else if (node.Parent) {
    // Never through a link: a folder swapped for one since its parent was listed fails here.
    Folder_ = node.Parent->OpenFolder(node.Own.Name, OpenError_);
    node.Parent.reset();
  } else {
    OpenError_ = node.BaseOpenError;
  }
  if (!Folder_) return;
  tFolderPlace place;
  const bool placed = Folder_->Place(place) == 0;
  if (placed) Id_ = place.Id;
  // The row's identity, unless the listing's look-up gave it: a folder opened here is the
  // one its row stands for.
  if (placed && folderFacts.Rows && node.Depth > 0 && node.Own.Id == tEntryId{}) RowId_ = place.Id;
  NothingBelow_ = !Options_.Rules->Enters(*Folder_, place, placed ? Above_.get() : nullptr);
}

bool tNodeListing::Next(tListedEntry& entry) {
  if (!Lister_) {
    if (EndError_ != kNoMoreFiles) EndError_ = OpenError_;
    return false;
  }
  while (Lister_->Next(entry)) {
    if (entry.Kind != tListedEntry::kFolder) return true;
    Subfolders_.push_back(std::move(entry.Data));
  }
  EndError_ = Lister_->EndError();
  return false;
}

std::vector<std::shared_ptr<tFolderNode>> tNodeListing::Children() {
  std::vector<size_t> order(Subfolders_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return ListedBefore(Subfolders_[a].Name, a, Subfolders_[b].Name, b);
  });
  std::vector<std::shared_ptr<tFolderNode>> children;
  children.reserve(order.size());
  const std::shared_ptr<tFoldersAbove> here =
      order.empty() ? nullptr : std::make_shared<tFoldersAbove>(Id_, std::move(Above_));
  for (size_t i : order) {
    auto child = std::make_shared<tFolderNode>();
    child->Parent = Folder_;
    child->Above = here;
    child->Own = std::move(Subfolders_[i]);
    child->Depth = ChildDepth_;
    // Paths below the base only where an exclude names a path: they cost a string a folder.
    if (Options_.Rules->HasPathExcludes())
      child->Below = PlatformPaths().JoinPath(Below_, child->Own.Name);
    children.push_back(std::move(child));
  }
  Subfolders_.clear();
  Search_.reset();
  Folder_.reset();  // the children share it while they wait to be opened
  return children;
}

}  // namespace quarv
