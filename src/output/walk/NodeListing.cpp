#include "output/walk/NodeListing.h"

#include <algorithm>
#include <numeric>

#include "output/walk/NameOrder.h"

namespace quarv {

tNodeListing::tNodeListing(tFolderNode& node, const tListerOptions& options,
                           tFolderFacts folderFacts)
    : ChildDepth_(node.Depth > 0 ? node.Depth - 1 : node.Depth), Options_(options) {
  Options_.FolderDetails = folderFacts.Details && ChildDepth_ > 0;
  if (node.Opened) {
    Folder_ = std::move(node.Opened);
  } else if (node.Parent) {
    // Never through a link: a folder swapped for one since its parent was listed fails here.
    Folder_ = node.Parent->OpenFolder(node.Own.Name, OpenError_);
    node.Parent.reset();
  } else {
    OpenError_ = node.BaseOpenError;
  }
  // The row's identity, unless the listing's look-up gave it: a folder opened here is the
  // one its row stands for.
  if (Folder_ && folderFacts.Rows && node.Depth > 0 && node.Own.Id == tEntryId{})
    Folder_->Identity(node.Own.Id);
  if (Folder_) Search_ = Folder_->Search(OpenError_);
  if (Search_) Lister_.emplace(*Search_, Options_);
}

bool tNodeListing::Next(tListedEntry& entry) {
  if (!Lister_) {
    EndError_ = OpenError_;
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
  for (size_t i : order) {
    auto child = std::make_shared<tFolderNode>();
    child->Parent = Folder_;
    child->Own = std::move(Subfolders_[i]);
    child->Depth = ChildDepth_;
    children.push_back(std::move(child));
  }
  Subfolders_.clear();
  Search_.reset();
  Folder_.reset();  // the children share it while they wait to be opened
  return children;
}

}  // namespace quarv
