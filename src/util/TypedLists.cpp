/*
 * Bodies of three typed lists over heap arrays. tLongIntList resizes by allocating a fresh block,
 * copying the kept prefix and freeing the old array, and Delete rebuilds the array one shorter.
 * The longest-int and extended lists hand resizing and exchange to list_detail helpers. Each
 * element access goes through ItemAt with a class-and-method name for its message.
 */
#include "util/TypedLists.h"

#include <algorithm>

#include "util/ListChecks.h"

namespace quarv {

using namespace list_detail;

tLongIntList::~tLongIntList() { Clear(); }

int32_t tLongIntList::GetLongInt(int32_t index) const {
  return ItemAt(Items_, Count_, index, "tLongIntList.GetLongInt");
}

void tLongIntList::SetLongInt(int32_t index, int32_t value) {
  ItemAt(Items_, Count_, index, "tLongIntList.SetLongInt") = value;
}

void tLongIntList::SetCount(int32_t newCount) {
  // A negative count raises; zero frees the array instead of keeping an empty block.
  if (newCount < 0) RaiseInvalidCount("tLongIntList", newCount);
  if (newCount == Count_) return;
  if (newCount == 0) {
    Clear();
    return;
  }
  int32_t* block = NewBlock<int32_t>(newCount);
  // The old array is still in place when this raises, so the list keeps its former contents.
  if (block == nullptr) RaiseOutOfMemory("tLongIntList", "SetCount");
  // Growing copies all old values and leaves the tail as NewBlock left it; shrinking keeps the
  // first newCount.
  std::copy_n(Items_, std::min(Count_, newCount), block);
  delete[] Items_;
  Items_ = block;
  Count_ = newCount;
}

void tLongIntList::Add(int32_t value) {
  SetCount(Count_ + 1);
  // SetCount has already raised Count_, so Count_ - 1 is the new last slot.
  Items_[Count_ - 1] = value;
}

void tLongIntList::Delete(int32_t index) {
  CheckIndex("tLongIntList.Delete", index, Count_);
  if (Count_ == 1) {
    Clear();
    return;
  }
  int32_t* block = NewBlock<int32_t>(Count_ - 1);
  if (block == nullptr) RaiseOutOfMemory("tLongIntList", "Delete");
  // Copies the elements before index, then those after it one place lower: deleting 1 from {a, b,
  // c} gives {a, c}.
  std::copy_n(Items_, index, block);
  std::copy(Items_ + index + 1, Items_ + Count_, block + index);
  delete[] Items_;
  Items_ = block;
  --Count_;
}

void tLongIntList::Clear() {
  delete[] Items_;
  Items_ = nullptr;
  Count_ = 0;
}

tLongestIntList::~tLongestIntList() { delete[] Items_; }

int64_t tLongestIntList::GetLongestInt(int32_t index) const {
  return ItemAt(Items_, Count_, index, "tLongestIntList.GetLongestInt");
}

void tLongestIntList::SetLongestInt(int32_t index, int64_t value) {
  ItemAt(Items_, Count_, index, "tLongestIntList.SetLongestInt") = value;
}

void tLongestIntList::SetCount(int32_t newCount) {
  SetCountDiscarding(Items_, Count_, newCount, "tLongestIntList");
}

void tLongestIntList::Exchange(int32_t index, int32_t withIndex) {
  ExchangeItems(Items_, Count_, index, withIndex, "tLongestIntList");
}

tExtendedList::~tExtendedList() { delete[] Items_; }

long double tExtendedList::GetExtended(int32_t index) const {
  return ItemAt(Items_, Count_, index, "tExtendedList.GetExtended");
}

void tExtendedList::SetExtended(int32_t index, long double value) {
  ItemAt(Items_, Count_, index, "tExtendedList.SetExtended") = value;
}

void tExtendedList::SetCount(int32_t newCount) {
  SetCountDiscarding(Items_, Count_, newCount, "tExtendedList");
}

void tExtendedList::Exchange(int32_t index, int32_t withIndex) {
  ExchangeItems(Items_, Count_, index, withIndex, "tExtendedList");
}

}  // namespace quarv
