// Ranking texts piece by piece between path separators ("/" on POSIX). Comparing two texts
// decides at their first differing piece, each piece taken with the separator after it or
// with the text's end: a piece holds no separator, so neither of two such pieces can run on
// into the other. The texts
// therefore form a tree of folders whose children are ordered by those piece keys, and a
// walk through the tree in that order visits the texts in order. The rows of a listing
// share their folders, so every folder is keyed once and every piece is ordered among its
// siblings only: no long common prefix is compared again, and only one folder's keys are
// held at a time.
//
// For a collated order the keys are the pieces' primary keys: folders equal at the primary
// level merge, and rows whose whole texts are equal at that level meet in one run of equal
// keys, which Compare then orders by the secondary level.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/PlatformPaths.h"
#include "sortgrid/TextCollation.h"
#include "sortgrid/TextRanks.h"

namespace quarv {
namespace {

constexpr int32_t kRoot = 0;
// An item of a folder's children: a row (its offset from the first row) or, with this bit,
// a folder node.
constexpr uint32_t kFolderItem = 0x80000000u;

struct tSibling {
  int32_t Parent;
  std::string_view Key;
  bool operator==(const tSibling&) const = default;
};

struct tSiblingHash {
  size_t operator()(const tSibling& s) const {
    return std::hash<std::string_view>()(s.Key) * 31 + static_cast<size_t>(s.Parent);
  }
};

// Folder keys and texts live here until the ranking ends; their addresses stay put.
class tKeyArena {
 public:
  std::string_view Add(std::string_view key) {
    if (key.empty()) return {};
    if (key.size() > kChunkSize - Used_) {
      Chunks_.push_back(std::make_unique<char[]>(std::max(kChunkSize, key.size())));
      Used_ = 0;
    }
    char* at = Chunks_.back().get() + Used_;
    std::copy(key.begin(), key.end(), at);
    Used_ += key.size();
    return {at, key.size()};
  }

 private:
  static constexpr size_t kChunkSize = size_t{64} << 10;
  std::vector<std::unique_ptr<char[]>> Chunks_;
  size_t Used_ = kChunkSize;
};

// One child while its folder's children are put in order.
struct tChild {
  uint32_t KeyOffset, KeyLength;  // in the folder's key buffer
  uint32_t Item;
};

class tRanker {
 public:
  tRanker(const tCellStore& cells, int32_t col, int32_t fromRow, int32_t toRow,
          tTextCollation* collation, const tRankGoOn& goOn)
      : Cells_(cells), Col_(col), From_(fromRow), To_(toRow), Collation_(collation), GoOn_(goOn) {}

  // Finds every row's folder node; false when a piece cannot be keyed.
  bool Collect() {
    ParentOf_.reserve(static_cast<size_t>(To_ - From_) + 1);
    for (int32_t row = From_; row <= To_; ++row) {
      if (!Worked(1)) return false;
      const std::string_view text = Text(row);
      const size_t separator = text.rfind(Separator_);
      int32_t parent = kRoot;
      if (separator != std::string_view::npos &&
          (parent = FolderNode(text.substr(0, separator))) < 0)
        return false;
      ParentOf_.push_back(parent);
    }
    return true;
  }

  bool Rank(std::vector<uint32_t>& ranks) {
    if (!OrderChildren()) return false;
    const size_t rows = ParentOf_.size();
    std::vector<int32_t>().swap(ParentOf_);
    ranks.assign(rows, 0);
    struct tFrame {
      uint32_t Position, End;
    };
    std::vector<tFrame> stack{{Start_[kRoot], Start_[kRoot + 1]}};
    uint32_t rank = 0;
    while (!stack.empty()) {
      tFrame& top = stack.back();
      if (top.Position == top.End) {
        stack.pop_back();
        continue;
      }
      const uint32_t position = top.Position++;
      const uint32_t item = Order_[position];
      if (item & kFolderItem) {
        const uint32_t node = item & ~kFolderItem;
        stack.push_back({Start_[node], Start_[node + 1]});
        continue;
      }
      if (!TiesWithPrevious_[position]) ++rank;
      ranks[item] = rank;
    }
    return true;
  }

 private:
  std::string_view Text(int32_t row) const { return Cells_.Cell(Col_, row); }

  // Asks GoOn_ after every few thousand texts: a million paths take a second to rank.
  bool Worked(size_t texts) {
    Work_ += texts;
    if (Work_ < kWorkBetweenGoOns || !GoOn_) return true;
    Work_ = 0;
    return GoOn_();
  }

  bool Key(std::string_view piece, bool separatorFollows, std::string& key) {
    if (Collation_ != nullptr) return Collation_->PrimaryKey(piece, separatorFollows, key);
    key.assign(piece);
    if (separatorFollows) key += Separator_;
    return true;
  }

  // The text after the last separator (all of it without one).
  std::string_view LastPiece(std::string_view text) const {
    const size_t separator = text.rfind(Separator_);
    return separator == std::string_view::npos ? text : text.substr(separator + 1);
  }

  // The node of a folder text (a text's part before its last separator); -1 when a piece
  // cannot be keyed. Rows come grouped by folder, so the last folder is tried first.
  int32_t FolderNode(std::string_view folder) {
    if (LastNode_ >= 0 && folder == LastFolder_) return LastNode_;
    int32_t parent = kRoot;
    Chain_.clear();
    for (std::string_view rest = folder;;) {
      if (const auto found = NodeOfFolder_.find(rest); found != NodeOfFolder_.end()) {
        parent = found->second;
        break;
      }
      Chain_.push_back(rest);
      const size_t separator = rest.rfind(Separator_);
      if (separator == std::string_view::npos) break;
      rest = rest.substr(0, separator);
    }
    for (auto it = Chain_.rbegin(); it != Chain_.rend(); ++it) {
      if (!Key(LastPiece(*it), true, Scratch_)) return -1;
      auto found = NodeOfSibling_.find({parent, Scratch_});
      if (found == NodeOfSibling_.end()) {
        const std::string_view key = FolderKeys_.Add(Scratch_);
        FolderKey_.push_back(key);
        FolderParent_.push_back(parent);
        found = NodeOfSibling_.emplace(tSibling{parent, key}, FolderKey_.size()).first;
      }
      parent = found->second;
      NodeOfFolder_.emplace(FolderTexts_.Add(*it), parent);
    }
    LastFolder_.assign(folder);
    LastNode_ = parent;
    return parent;
  }

  // Order_ lists every node's children in order, node n's in Order_[Start_[n] ..
  // Start_[n + 1]); TiesWithPrevious_ marks a row equal to the child before it.
  bool OrderChildren() {
    const size_t nodes = FolderKey_.size() + 1;
    Start_.assign(nodes + 1, 0);
    for (const int32_t parent : ParentOf_) ++Start_[parent + 1];
    for (const int32_t parent : FolderParent_) ++Start_[parent + 1];
    for (size_t n = 1; n < Start_.size(); ++n) Start_[n] += Start_[n - 1];
    Order_.resize(Start_.back());
    std::vector<uint32_t> next(Start_.begin(), Start_.end() - 1);
    for (uint32_t row = 0; row < ParentOf_.size(); ++row) Order_[next[ParentOf_[row]]++] = row;
    for (uint32_t f = 0; f < FolderParent_.size(); ++f)
      Order_[next[FolderParent_[f]]++] = kFolderItem | (f + 1);
    TiesWithPrevious_.assign(Order_.size(), false);
    for (size_t n = 0; n < nodes; ++n) {
      if (!Worked(Start_[n + 1] - Start_[n]) || !OrderChildrenOf(Start_[n], Start_[n + 1]))
        return false;
    }
    return true;
  }

  bool OrderChildrenOf(uint32_t begin, uint32_t end) {
    Children_.clear();
    Keys_.clear();
    for (uint32_t position = begin; position < end; ++position) {
      const uint32_t item = Order_[position];
      std::string_view key;
      if (item & kFolderItem) {
        key = FolderKey_[(item & ~kFolderItem) - 1];
      } else {
        if (!Key(LastPiece(Text(From_ + static_cast<int32_t>(item))), false, Scratch_))
          return false;
        key = Scratch_;
      }
      Children_.push_back(
          {static_cast<uint32_t>(Keys_.size()), static_cast<uint32_t>(key.size()), item});
      Keys_.append(key);
    }
    const auto keyOf = [this](const tChild& child) {
      return std::string_view(Keys_).substr(child.KeyOffset, child.KeyLength);
    };
    std::sort(Children_.begin(), Children_.end(),
              [&](const tChild& a, const tChild& b) { return keyOf(a) < keyOf(b); });
    const auto isRow = [](const tChild& child) { return !(child.Item & kFolderItem); };
    for (size_t i = 0; i < Children_.size();) {
      size_t runEnd = i + 1;
      while (runEnd < Children_.size() && isRow(Children_[i]) && isRow(Children_[runEnd]) &&
             keyOf(Children_[runEnd]) == keyOf(Children_[i]))
        ++runEnd;
      OrderRun(i, runEnd, begin);
      i = runEnd;
    }
    return true;
  }

  // Rows whose keys are equal all the way: equal texts by bytes; by a collation, equal at
  // the primary level, so Compare orders them.
  void OrderRun(size_t begin, size_t end, uint32_t orderBegin) {
    const bool collated = Collation_ != nullptr && !Collation_->IsFoldedByteOrder();
    const auto text = [this](const tChild& child) {
      return Text(From_ + static_cast<int32_t>(child.Item));
    };
    if (collated && end - begin > 1) {
      std::sort(Children_.begin() + begin, Children_.begin() + end,
                [&](const tChild& a, const tChild& b) {
                  return Collation_->Compare(text(a), text(b)) < 0;
                });
    }
    for (size_t i = begin; i < end; ++i) {
      Order_[orderBegin + i] = Children_[i].Item;
      TiesWithPrevious_[orderBegin + i] =
          i > begin &&
          (!collated || Collation_->Compare(text(Children_[i - 1]), text(Children_[i])) == 0);
    }
  }

  const tCellStore& Cells_;
  const int32_t Col_, From_, To_;
  tTextCollation* const Collation_;
  const tRankGoOn& GoOn_;
  const char Separator_ = PlatformPaths().Separator();
  static constexpr size_t kWorkBetweenGoOns = 4096;
  size_t Work_ = 0;
  std::vector<int32_t> ParentOf_;  // of each row
  tKeyArena FolderKeys_;
  std::vector<std::string_view> FolderKey_;  // of node n at n - 1
  std::vector<int32_t> FolderParent_;        // of node n at n - 1
  tKeyArena FolderTexts_;                    // a row's text may be joined for the moment it is read
  std::unordered_map<std::string_view, int32_t> NodeOfFolder_;
  std::unordered_map<tSibling, int32_t, tSiblingHash> NodeOfSibling_;
  std::vector<std::string_view> Chain_;
  std::string LastFolder_;
  int32_t LastNode_ = -1;
  std::string Scratch_;
  std::vector<uint32_t> Start_, Order_;
  std::vector<bool> TiesWithPrevious_;
  std::vector<tChild> Children_;
  std::string Keys_;
};

}  // namespace

bool RankTexts(const tCellStore& cells, int32_t col, int32_t fromRow, int32_t toRow,
               tTextCollation* collation, std::vector<uint32_t>& ranks, const tRankGoOn& goOn) {
  ranks.clear();
  if (toRow < fromRow) return true;
  tRanker ranker(cells, col, fromRow, toRow, collation, goOn);
  return ranker.Collect() && ranker.Rank(ranks);
}

}  // namespace quarv
