#include "output/walk/NodeListing.h"

#include <algorithm>
#include <numeric>

#include "output/walk/NameOrder.h"

namespace quarv {

tNodeListing::tNodeListing(tFolderNode& node, const tListerOptions& options,
                           tFolderFacts folderFacts)
    : ChildDepth_(node.Depth > 0 ? node.Depth - 1 : node.Depth),
      Options_(options),
      Below_(node.Below) {
  // Staying on one file system needs each subfolder's device, read without entering it.
  Options_.FolderDetails =
      (folderFacts.Details && ChildDepth_ > 0) || Options_.Counting.OneFileSystem;
  if (OnOtherDevice(node)) {
    node.Parent.reset();
    EndError_ = kNoMoreFiles;  // listed with nothing below it, and no error
    return;
  }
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
  if (Folder_ && Options_.Counting.ExcludeCaches && IsTaggedCache(*Folder_)) {
    EndError_ = kNoMoreFiles;
    return;
  }
  if (Folder_) Search_ = Folder_->Search(OpenError_);
  if (Search_) Lister_.emplace(*Search_, Options_, Below_);
}

bool tNodeListing::OnOtherDevice(const tFolderNode& node) const {
  return Options_.Counting.OneFileSystem && node.Parent && node.Own.Id != tEntryId{} &&
         node.Own.Id.Dev != Options_.BaseDevice;
}

// A cache directory tag (bford.net/cachedir): a file CACHEDIR.TAG whose first bytes are
// the signature, which programs put in folders that they can make anew.
bool tNodeListing::IsTaggedCache(tFolder& folder) {
  static constexpr std::string_view kSignature = "Signature: 8a477f597d28d172789f06886806bc55";
  tFindData tag;
  if (folder.LookUp("CACHEDIR.TAG", tag) != 0) return false;
  int error = 0;
  const std::unique_ptr<tFileReader> reader = folder.OpenFile("CACHEDIR.TAG", tag.Id, error);
  char head[kSignature.size()];
  return reader && reader->Read(head, sizeof head) == static_cast<int64_t>(sizeof head) &&
         std::string_view(head, sizeof head) == kSignature;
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
  for (size_t i : order) {
    auto child = std::make_shared<tFolderNode>();
    child->Parent = Folder_;
    child->Own = std::move(Subfolders_[i]);
    child->Depth = ChildDepth_;
    // Paths below the base only where an exclude names a path: they cost a string a folder.
    const tExcludes* excludes = Options_.Counting.Excludes;
    if (excludes && excludes->HasPathPatterns())
      child->Below = Below_.empty() ? child->Own.Name : Below_ + "/" + child->Own.Name;
    children.push_back(std::move(child));
  }
  Subfolders_.clear();
  Search_.reset();
  Folder_.reset();  // the children share it while they wait to be opened
  return children;
}

}  // namespace quarv
