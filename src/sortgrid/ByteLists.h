#pragma once
// Per-column byte lists of the grid: an owned block of exactly Count elements; SetCount
// keeps the first min(old, new) values and fills added elements with the list's default.
// Every index is checked and a violation raises tError naming the list and the operation.
#include <cstdint>

namespace quarv {

// Sort order, format type and alignment values of a column.
enum : uint8_t { soAscending = 0, soDescending = 1 };
enum : uint8_t {
  fmtCaseSensitive = 0,
  fmtText = 1,
  fmtInteger = 2,
  fmtFloat = 3,
  fmtDateTime = 4,
};
enum : uint8_t { caLeft = 0, caRight = 1, caCenter = 2 };

struct tByteListNames {
  const char* Class;  // "tSortList"
  const char* Get;    // "GetSort"
  const char* Set;    // "SetSort"
  uint8_t Default;
};

class tByteList {
 public:
  explicit tByteList(const tByteListNames& names) : Names_(names) {}
  ~tByteList();
  tByteList(const tByteList&) = delete;
  tByteList& operator=(const tByteList&) = delete;

  int32_t Count() const { return Count_; }
  uint8_t Get(int32_t index) const {
    if (index < 0 || index >= Count_) ThrowOutOfRange(Names_.Get, index);
    return Items_[index];
  }
  void Set(int32_t index, uint8_t value) {
    if (index < 0 || index >= Count_) ThrowOutOfRange(Names_.Set, index);
    Items_[index] = value;
  }
  void SetCount(int32_t newCount);
  void Exchange(int32_t index, int32_t withIndex);

 private:
  [[noreturn]] void ThrowOutOfRange(const char* operation, int32_t index) const;

  const tByteListNames& Names_;
  uint8_t* Items_ = nullptr;
  int32_t Count_ = 0;
};

class tSortList : public tByteList {
 public:
  tSortList();
  uint8_t GetSort(int32_t i) const { return Get(i); }
  void SetSort(int32_t i, uint8_t v) { Set(i, v); }
};

class tFormatList : public tByteList {
 public:
  tFormatList();
  uint8_t GetFormat(int32_t i) const { return Get(i); }
  void SetFormat(int32_t i, uint8_t v) { Set(i, v); }
};

class tAlignList : public tByteList {
 public:
  tAlignList();
  uint8_t GetAlign(int32_t i) const { return Get(i); }
  void SetAlign(int32_t i, uint8_t v) { Set(i, v); }
};

}  // namespace quarv
