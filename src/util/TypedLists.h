#pragma once
// Growable lists of fixed-width numbers without spare capacity: every change of Count
// allocates a block of exactly the new size. Every index is checked; a violation raises
// tError with the message that names the class, the operation and the number.
#include <cstdint>

namespace quarv {

class tLongIntList {
 public:
  tLongIntList() = default;
  ~tLongIntList();
  tLongIntList(const tLongIntList&) = delete;
  tLongIntList& operator=(const tLongIntList&) = delete;

  int32_t Count() const { return Count_; }
  int32_t GetLongInt(int32_t index) const;
  void SetLongInt(int32_t index, int32_t value);
  // Keeps the first min(old, new) values.
  void SetCount(int32_t newCount);
  void Add(int32_t value);
  void Delete(int32_t index);
  void Clear();

 private:
  int32_t* Items_ = nullptr;
  int32_t Count_ = 0;
};

// SetCount to a different count discards all values.
class tLongestIntList {
 public:
  tLongestIntList() = default;
  ~tLongestIntList();
  tLongestIntList(const tLongestIntList&) = delete;
  tLongestIntList& operator=(const tLongestIntList&) = delete;

  int32_t Count() const { return Count_; }
  int64_t GetLongestInt(int32_t index) const;
  // The elements in place, for a loop that keeps to 0..Count-1 itself (a sort's comparisons).
  const int64_t* Items() const { return Items_; }
  void SetLongestInt(int32_t index, int64_t value);
  void SetCount(int32_t newCount);
  void Exchange(int32_t index, int32_t withIndex);

 private:
  int64_t* Items_ = nullptr;
  int32_t Count_ = 0;
};

// Elements are 80-bit extended precision (long double on x86-64).
class tExtendedList {
 public:
  tExtendedList() = default;
  ~tExtendedList();
  tExtendedList(const tExtendedList&) = delete;
  tExtendedList& operator=(const tExtendedList&) = delete;

  int32_t Count() const { return Count_; }
  long double GetExtended(int32_t index) const;
  const long double* Items() const { return Items_; }
  void SetExtended(int32_t index, long double value);
  void SetCount(int32_t newCount);
  void Exchange(int32_t index, int32_t withIndex);

 private:
  long double* Items_ = nullptr;
  int32_t Count_ = 0;
};

}  // namespace quarv
