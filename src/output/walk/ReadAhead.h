#pragma once
// Lists folders ahead of the walk. The walk asks for one folder after the other, in its own
// order; helper threads list the folders it will ask for next, open relative to their
// parents, into bounded buffers, and the walk reads their entries in exactly the order a
// listing of its own would give them. With no helpers the walk lists each folder itself.
// Only the walk's thread touches rows or totals; helpers only read the disk.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "output/walk/FolderLister.h"
#include "platform/FileSystem.h"
#include "util/HelperThread.h"

namespace quarv {

class tNodeListing;

// Entries a helper has listed, waiting for the walk: chunks in the order they were filled,
// each with the number of entries seen while it was filled. Unlike a deque, it holds no
// memory while empty, and a tree has a node for every folder.
class tChunkQueue {
 public:
  bool Empty() const { return Front_ == Chunks_.size(); }
  void Push(std::vector<tListedEntry> entries, int64_t seen) {
    Chunks_.push_back({std::move(entries), seen});
  }
  // Takes the first chunk into entries and returns its count of entries seen.
  int64_t Pop(std::vector<tListedEntry>& entries);

 private:
  struct tChunk {
    std::vector<tListedEntry> Entries;
    int64_t Seen = 0;
  };
  std::vector<tChunk> Chunks_;
  size_t Front_ = 0;
};

// One folder of the tree, from the moment its parent's listing named it.
struct tFolderNode {
  // Set before anyone else sees the node.
  std::shared_ptr<tFolder> Parent;  // to open this folder from; released once it is open
  std::unique_ptr<tFolder> Opened;  // the base folder, opened by the walk
  int BaseOpenError = 0;
  tFindData Own;  // the folder's own entry in its parent
  int32_t Depth = 0;
  std::string Below;                     // its path below the base, where excludes name paths
  std::shared_ptr<tFoldersAbove> Above;  // taken by its listing

  // Guarded by the read-ahead's mutex.
  enum tState : uint8_t { kWaiting, kListedByHelper, kListedByWalk } State = kWaiting;
  tChunkQueue Chunks;
  int OpenError = 0;
  int EndError = 0;
  bool NothingBelow = false;
  bool Finished = false;  // Chunks complete, Children set
  bool Drained = false;   // a helper's node read to its end by the walk
  std::vector<std::shared_ptr<tFolderNode>> Children;  // subfolders in name order
};

class tReadAhead {
  struct tShared;

 public:
  // helpers 0: the walk lists every folder itself. stopRequested, when given, is raised by
  // the Stop command: helpers leave off at once, before the walk itself notices.
  tReadAhead(int helpers, tListerOptions options, tFolderFacts folderFacts,
             const std::atomic<bool>* stopRequested = nullptr);
  // Stops the helpers and waits a short while for them: one stuck in a call that does not
  // return (a hung network volume) is left to end on its own.
  ~tReadAhead();
  tReadAhead(const tReadAhead&) = delete;
  tReadAhead& operator=(const tReadAhead&) = delete;

  // The node of the base folder; folder is null when it could not be opened (openError).
  std::shared_ptr<tFolderNode> Base(std::unique_ptr<tFolder> folder, int openError, int32_t depth,
                                    const tFindData& own);

  // Reads one folder's listing for the walk; made for each node in the walk's order.
  class tReader {
   public:
    ~tReader();
    tReader(tReader&&) = default;
    // The error that kept the folder from being listed at all, or 0.
    int OpenError() const { return OpenError_; }
    // The next file or failure; false at the end. Seen grows by the entries passed.
    bool Next(tListedEntry& entry, int64_t& seen);
    // How the listing ended (after Next said false).
    int EndError() const { return EndError_; }
    // Then: the folder was listed with nothing below it.
    bool NothingBelow() const { return NothingBelow_; }

   private:
    friend class tReadAhead;
    tReader(tShared& owner, std::shared_ptr<tFolderNode> node, std::function<bool()> goOn);
    bool NextOwn(tListedEntry& entry, int64_t& seen);
    tShared& Owner_;
    std::shared_ptr<tFolderNode> Node_;
    std::unique_ptr<tNodeListing> Own_;  // set when the walk lists the folder itself
    std::function<bool()> GoOn_;
    std::vector<tListedEntry> Chunk_;
    size_t Position_ = 0;
    int OpenError_ = 0, EndError_ = 0;
    bool NothingBelow_ = false;
  };
  // While the walk waits for a helper, goOn handles messages; when it says stop, the reader
  // has no further entries.
  tReader Read(std::shared_ptr<tFolderNode> node, std::function<bool()> goOn);

  // No folder is started after this; helpers leave their folders at the next entry.
  void Stop();

 private:
  // What the walk shares with its helpers. Each helper holds it too, so that one left stuck
  // touches nothing that is gone when its call returns at last.
  struct tShared {
    tShared(tListerOptions options, tFolderFacts folderFacts, bool helped,
            const std::atomic<bool>* stopRequested);
    void Help();
    void Stop();
    // Stopping_ is raised before a helper is left behind: it never reads the Stop command's
    // flag, whose owner may be gone by then.
    bool Stopped() const { return Stopping_ || (StopRequested_ && *StopRequested_); }
    void PublishRowId(tFolderNode& node, const tNodeListing& listing);
    bool Deliver(tFolderNode& node, std::vector<tListedEntry>& chunk, int64_t seen);
    void Finish(tFolderNode& node, tNodeListing& listing);
    bool NextChunk(tFolderNode& node, std::vector<tListedEntry>& chunk, int64_t& seen,
                   const std::function<bool()>& goOn);
    bool WaitLocked(std::unique_lock<std::mutex>& lock, const tFolderNode& node,
                    const std::function<bool()>& goOn);
    void DrainedLocked(tFolderNode& node);
    std::vector<tListedEntry> SpareChunkLocked();
    void RecycleLocked(std::vector<tListedEntry>& chunk);
    void OfferLocked(const std::vector<std::shared_ptr<tFolderNode>>& children);

    const tListerOptions Options_;
    const tFolderFacts FolderFacts_;
    const bool Helped_;
    std::mutex Mutex_;
    std::condition_variable HelpersWake_, WalkWakes_;
    std::vector<std::shared_ptr<tFolderNode>> Waiting_;  // the last is wanted first
    tFolderNode* Reading_ = nullptr;  // the node the walk reads now: never held back
    size_t Buffered_ = 0;             // entries in chunks not yet read by the walk
    size_t Ahead_ = 0;                // nodes taken by helpers and not yet read to the end
    // Chunks the walk has read, for helpers to fill again rather than allocate anew.
    std::vector<std::vector<tListedEntry>> SpareChunks_;
    std::atomic<bool> Stopping_ = false;
    const std::atomic<bool>* StopRequested_;
  };

  std::shared_ptr<tShared> Shared_;
  std::vector<tHelperThread> Helpers_;
};

}  // namespace quarv
