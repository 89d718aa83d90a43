#pragma once
// Lists one folder node of the walk: opens it from its parent, yields its files and the
// entries that could not be looked up in listing order, and keeps its subfolders, which
// become its children in name order. A helper thread or the walk itself runs it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/walk/FolderLister.h"
#include "output/walk/ReadAhead.h"

namespace quarv {

class tNodeListing {
 public:
  tNodeListing(tFolderNode& node, const tListerOptions& options, tFolderFacts folderFacts);

  // The error that kept the folder from being listed, or 0.
  int OpenError() const { return OpenError_; }
  bool Next(tListedEntry& entry);
  int64_t Seen() const { return Lister_ ? Lister_->Seen() : 0; }
  // How the listing ended, once Next said false.
  int EndError() const { return EndError_; }
  // The folder is listed with nothing below it: the rules leave its contents out.
  bool NothingBelow() const { return NothingBelow_; }
  // The identity the folder's row lacked and its opening gave (all zero: none), for whoever
  // lists the node to hand to the walk.
  const tEntryId& RowId() const { return RowId_; }
  // The subfolders as the node's children, in name order; once, at the end.
  std::vector<std::shared_ptr<tFolderNode>> Children();

 private:
  // Opens the folder and decides whether its contents count.
  void Open(tFolderNode& node, tFolderFacts folderFacts);

  int32_t ChildDepth_;
  tListerOptions Options_;
  std::string Below_;
  std::shared_ptr<tFoldersAbove> Above_;
  tEntryId Id_;  // where it was opened, for the folders below it
  tEntryId RowId_;
  std::shared_ptr<tFolder> Folder_;
  std::unique_ptr<tFolderSearch> Search_;
  std::optional<tFolderLister> Lister_;
  std::vector<tFindData> Subfolders_;
  int OpenError_ = 0;
  int EndError_ = 0;
  bool NothingBelow_ = false;
};

}  // namespace quarv
