#include "output/walk/ReadAhead.h"

#include <chrono>

#include "output/walk/NodeListing.h"

namespace quarv {

namespace {

// A helper fills and hands over chunks of this many entries.
constexpr size_t kChunkEntries = 256;
// Helpers hold back when this many entries wait for the walk, or this many folders are
// taken ahead of it (each may keep a folder open for its subfolders).
constexpr size_t kMostBuffered = size_t{4} * 1024;
constexpr size_t kMostAhead = 256;
// Chunks kept for reuse at most.
constexpr size_t kMostSpare = 64;
// How long the walk waits for a helper before it handles messages again.
constexpr std::chrono::milliseconds kPollEvery{15};

}  // namespace

int64_t tChunkQueue::Pop(std::vector<tListedEntry>& entries) {
  tChunk& chunk = Chunks_[Front_++];
  entries = std::move(chunk.Entries);
  const int64_t seen = chunk.Seen;
  if (Empty()) {
    Chunks_.clear();
    Front_ = 0;
  }
  return seen;
}

tReadAhead::tShared::tShared(tListerOptions options, tFolderFacts folderFacts, bool helped,
                             const std::atomic<bool>* stopRequested)
    : Options_(std::move(options)),
      FolderFacts_(folderFacts),
      Helped_(helped),
      StopRequested_(stopRequested) {}

tReadAhead::tReadAhead(int helpers, tListerOptions options, tFolderFacts folderFacts,
                       const std::atomic<bool>* stopRequested)
    : Shared_(
          std::make_shared<tShared>(std::move(options), folderFacts, helpers > 0, stopRequested)) {
  for (int i = 0; i < helpers; ++i) Helpers_.emplace_back([shared = Shared_] { shared->Help(); });
}

tReadAhead::~tReadAhead() {
  Stop();
  LeaveHelpers(Helpers_);
}

void tReadAhead::Stop() { Shared_->Stop(); }

void tReadAhead::tShared::Stop() {
  if (Stopping_.exchange(true)) return;
  std::lock_guard lock(Mutex_);
  HelpersWake_.notify_all();
  WalkWakes_.notify_all();
}

std::shared_ptr<tFolderNode> tReadAhead::Base(std::unique_ptr<tFolder> folder, int openError,
                                              int32_t depth, const tFindData& own) {
  auto node = std::make_shared<tFolderNode>();
  node->Opened = std::move(folder);
  node->BaseOpenError = openError;
  node->Depth = depth;
  node->Own = own;
  std::lock_guard lock(Shared_->Mutex_);
  Shared_->OfferLocked({node});
  return node;
}

void tReadAhead::tShared::Help() {
  std::unique_lock lock(Mutex_);
  for (;;) {
    HelpersWake_.wait(lock,
                      [this] { return Stopping_ || (!Waiting_.empty() && Ahead_ < kMostAhead); });
    if (Stopped()) return;
    std::shared_ptr<tFolderNode> node = std::move(Waiting_.back());
    Waiting_.pop_back();
    if (node->State != tFolderNode::kWaiting) continue;  // the walk took it itself
    node->State = tFolderNode::kListedByHelper;
    ++Ahead_;
    std::vector<tListedEntry> chunk = SpareChunkLocked();
    lock.unlock();
    tNodeListing listing(*node, Options_, FolderFacts_);
    PublishRowId(*node, listing);
    int64_t seen = 0;
    tListedEntry entry;
    bool going = true;
    while (going && !Stopped() && listing.Next(entry)) {
      chunk.push_back(std::move(entry));
      if (chunk.size() == kChunkEntries) {
        going = Deliver(*node, chunk, listing.Seen() - seen);
        seen = listing.Seen();
      }
    }
    if (going && !Stopped() && (chunk.empty() || Deliver(*node, chunk, listing.Seen() - seen)))
      Finish(*node, listing);
    lock.lock();
  }
}

// A stopped walk reads the rows of folders it never listed while their helpers may still be
// at work: the identity goes to the node under the lock, and only while the walk goes on.
void tReadAhead::tShared::PublishRowId(tFolderNode& node, const tNodeListing& listing) {
  if (listing.RowId() == tEntryId{}) return;
  std::lock_guard lock(Mutex_);
  if (!Stopping_) node.Own.Id = listing.RowId();
}

// Hands a chunk to the walk, waiting while too much is buffered unless the walk reads this
// very node; false when stopped.
bool tReadAhead::tShared::Deliver(tFolderNode& node, std::vector<tListedEntry>& chunk,
                                  int64_t seen) {
  std::unique_lock lock(Mutex_);
  HelpersWake_.wait(lock, [&] {
    return Stopping_ || Reading_ == &node || Buffered_ + chunk.size() <= kMostBuffered;
  });
  if (Stopped()) return false;
  Buffered_ += chunk.size();
  node.Chunks.Push(std::move(chunk), seen);
  chunk = SpareChunkLocked();
  WalkWakes_.notify_all();
  return true;
}

void tReadAhead::tShared::Finish(tFolderNode& node, tNodeListing& listing) {
  std::vector<std::shared_ptr<tFolderNode>> children = listing.Children();
  std::lock_guard lock(Mutex_);
  node.OpenError = listing.OpenError();
  node.EndError = listing.EndError();
  node.NothingBelow = listing.NothingBelow();
  node.Children = children;
  node.Finished = true;
  OfferLocked(children);
  WalkWakes_.notify_all();
}

// Subfolders wait for helpers, the first on top, for the walk wants it first. Without
// helpers nobody would take them.
void tReadAhead::tShared::OfferLocked(const std::vector<std::shared_ptr<tFolderNode>>& children) {
  if (!Helped_) return;
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    Waiting_.push_back(*child);
  HelpersWake_.notify_all();
}

tReadAhead::tReader tReadAhead::Read(std::shared_ptr<tFolderNode> node,
                                     std::function<bool()> goOn) {
  return tReader(*Shared_, std::move(node), std::move(goOn));
}

// Waits until the node has a chunk or is finished, letting goOn handle messages meanwhile;
// false when goOn said stop.
bool tReadAhead::tShared::WaitLocked(std::unique_lock<std::mutex>& lock, const tFolderNode& node,
                                     const std::function<bool()>& goOn) {
  const auto ready = [&] { return Stopping_ || node.Finished || !node.Chunks.Empty(); };
  while (!WalkWakes_.wait_for(lock, kPollEvery, ready)) {
    lock.unlock();
    const bool going = goOn();
    lock.lock();
    if (!going) return false;
  }
  return true;
}

tReadAhead::tReader::tReader(tShared& owner, std::shared_ptr<tFolderNode> node,
                             std::function<bool()> goOn)
    : Owner_(owner), Node_(std::move(node)), GoOn_(std::move(goOn)) {
  std::unique_lock lock(Owner_.Mutex_);
  Owner_.Reading_ = Node_.get();
  if (Node_->State == tFolderNode::kWaiting) {
    Node_->State = tFolderNode::kListedByWalk;
    lock.unlock();
    Own_ = std::make_unique<tNodeListing>(*Node_, Owner_.Options_, Owner_.FolderFacts_);
    if (Own_->RowId() != tEntryId{}) Node_->Own.Id = Own_->RowId();
    OpenError_ = Own_->OpenError();
    return;
  }
  Owner_.HelpersWake_.notify_all();  // a helper held back on this node may go on
  if (Owner_.WaitLocked(lock, *Node_, GoOn_) && Node_->Chunks.Empty() && Node_->Finished) {
    OpenError_ = Node_->OpenError;
    if (OpenError_ != 0) Owner_.DrainedLocked(*Node_);
  }
}

tReadAhead::tReader::~tReader() {
  if (!Node_) return;
  std::lock_guard lock(Owner_.Mutex_);
  if (Owner_.Reading_ == Node_.get()) Owner_.Reading_ = nullptr;
  Owner_.RecycleLocked(Chunk_);
}

bool tReadAhead::tReader::NextOwn(tListedEntry& entry, int64_t& seen) {
  const int64_t before = Own_->Seen();
  const bool more = Own_->Next(entry);
  seen += Own_->Seen() - before;
  if (more) return true;
  EndError_ = Own_->EndError();
  NothingBelow_ = Own_->NothingBelow();
  std::vector<std::shared_ptr<tFolderNode>> children = Own_->Children();
  std::lock_guard lock(Owner_.Mutex_);
  Node_->Children = children;
  Node_->Finished = true;
  Owner_.OfferLocked(children);
  return false;
}

bool tReadAhead::tReader::Next(tListedEntry& entry, int64_t& seen) {
  if (Own_) return NextOwn(entry, seen);
  while (Position_ == Chunk_.size()) {
    if (!Owner_.NextChunk(*Node_, Chunk_, seen, GoOn_)) {
      EndError_ = Node_->EndError;
      NothingBelow_ = Node_->NothingBelow;
      return false;
    }
    Position_ = 0;
  }
  entry = std::move(Chunk_[Position_++]);
  return true;
}

// The node's next chunk for the walk, waiting for the helper that lists it; false at its end.
bool tReadAhead::tShared::NextChunk(tFolderNode& node, std::vector<tListedEntry>& chunk,
                                    int64_t& seen, const std::function<bool()>& goOn) {
  std::unique_lock lock(Mutex_);
  if (!WaitLocked(lock, node, goOn)) return false;
  if (node.Chunks.Empty()) {
    if (node.Finished) DrainedLocked(node);
    return false;
  }
  RecycleLocked(chunk);
  seen += node.Chunks.Pop(chunk);
  Buffered_ -= chunk.size();
  HelpersWake_.notify_all();
  return true;
}

// A new chunk grows as it fills: most folders hold a few entries, and hundreds of folders
// may be read ahead at once.
std::vector<tListedEntry> tReadAhead::tShared::SpareChunkLocked() {
  std::vector<tListedEntry> chunk;
  if (!SpareChunks_.empty()) {
    chunk = std::move(SpareChunks_.back());
    SpareChunks_.pop_back();
  }
  return chunk;
}

// Keeps a chunk the walk has read for a helper to fill again.
void tReadAhead::tShared::RecycleLocked(std::vector<tListedEntry>& chunk) {
  if (chunk.capacity() == 0 || SpareChunks_.size() >= kMostSpare) return;
  chunk.clear();
  SpareChunks_.push_back(std::move(chunk));
}

// The walk has read a helper's node to its end: it no longer counts as ahead.
void tReadAhead::tShared::DrainedLocked(tFolderNode& node) {
  if (node.Drained) return;
  node.Drained = true;
  --Ahead_;
  HelpersWake_.notify_all();
}

}  // namespace quarv
