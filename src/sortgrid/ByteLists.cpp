/*
 * Implements the checked byte lists. Each list class only supplies a static set of names and a
 * default, which the base keeps by reference, both for its error messages and for filling new
 * elements.
 */
#include "sortgrid/ByteLists.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "util/Error.h"

namespace quarv {
namespace {

const tByteListNames kSortNames{"tSortList", "GetSort", "SetSort", soAscending};
const tByteListNames kFormatNames{"tFormatList", "GetFormat", "SetFormat", fmtText};
const tByteListNames kAlignNames{"tAlignList", "GetAlign", "SetAlign", caLeft};

}  // namespace

tByteList::~tByteList() { delete[] Items_; }

void tByteList::ThrowOutOfRange(const char* operation, int32_t index) const {
  throw tError(std::string(Names_.Class) + "." + operation + "(" + std::to_string(index) +
               " out of range)");
}

// A negative count raises tError, and an unchanged count returns without reallocating. The new
// block is filled before the old one is freed, so a failed allocation leaves the list as it was.
// Growing from 3 to 5 keeps the 3 values and gives elements 3 and 4 the default, and a count of 0
// frees the block.
void tByteList::SetCount(int32_t newCount) {
  if (newCount < 0) {
    throw tError(std::string("invalid ") + Names_.Class + ".SetCount(" + std::to_string(newCount) +
                 ")");
  }
  if (newCount == Count_) return;
  uint8_t* items = nullptr;
  if (newCount > 0) {
    items = new (std::nothrow) uint8_t[newCount];
    if (items == nullptr) {
      throw tError(std::string("out of memory in ") + Names_.Class + ".SetCount");
    }
    const int32_t kept = std::min(Count_, newCount);
    if (kept > 0) std::memcpy(items, Items_, kept);
    std::memset(items + kept, Names_.Default, newCount - kept);
  }
  delete[] Items_;
  Items_ = items;
  Count_ = newCount;
}

// Each index is checked on its own, so the message names the one out of range.
void tByteList::Exchange(int32_t index, int32_t withIndex) {
  if (index < 0 || index >= Count_) {
    throw tError(std::string(Names_.Class) + ".Exchange(Index " + std::to_string(index) +
                 " out of range)");
  }
  if (withIndex < 0 || withIndex >= Count_) {
    throw tError(std::string(Names_.Class) + ".Exchange(WithIndex " + std::to_string(withIndex) +
                 " out of range)");
  }
  std::swap(Items_[index], Items_[withIndex]);
}

tSortList::tSortList() : tByteList(kSortNames) {}
tFormatList::tFormatList() : tByteList(kFormatNames) {}
tAlignList::tAlignList() : tByteList(kAlignNames) {}

}  // namespace quarv
