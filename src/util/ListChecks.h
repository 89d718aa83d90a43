#pragma once
// Index checks and block handling shared by the typed lists and matrices: every message
// names the class and operation, so one helper serves all of them.
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "util/Error.h"

namespace quarv::list_detail {

[[noreturn]] inline void RaiseOutOfRange(const char* operation, int32_t index) {
  throw tError(std::string(operation) + "(" + std::to_string(index) + " out of range)");
}

inline void CheckIndex(const char* operation, int32_t index, int32_t count) {
  if (index < 0 || index >= count) RaiseOutOfRange(operation, index);
}

// The element at index; the message of a bad index names the operation.
template <class T>
T& ItemAt(T* items, int32_t count, int32_t index, const char* operation) {
  CheckIndex(operation, index, count);
  return items[index];
}

[[noreturn]] inline void RaiseInvalidCount(const char* className, int32_t count) {
  throw tError(std::string("invalid ") + className + ".SetCount(" + std::to_string(count) + ")");
}

[[noreturn]] inline void RaiseOutOfMemory(const char* className, const char* operation) {
  throw tError(std::string("out of memory in ") + className + "." + operation);
}

// A zeroed block of exactly count elements, or null when it cannot be obtained.
template <class T>
T* NewBlock(int32_t count) {
  return new (std::nothrow) T[static_cast<size_t>(count)]();
}

// SetCount for the lists that discard their values on a change of count: on failure the
// list stays empty.
template <class T>
void SetCountDiscarding(T*& items, int32_t& count, int32_t newCount, const char* className) {
  if (newCount < 0) RaiseInvalidCount(className, newCount);
  if (newCount == count) return;
  delete[] items;
  items = nullptr;
  count = 0;
  if (newCount == 0) return;
  items = NewBlock<T>(newCount);
  if (items == nullptr) RaiseOutOfMemory(className, "SetCount");
  count = newCount;
}

template <class T>
void ExchangeItems(T* items, int32_t count, int32_t index, int32_t withIndex,
                   const char* className) {
  if (index < 0 || index >= count)
    throw tError(std::string(className) + ".Exchange(Index " + std::to_string(index) +
                 " out of range)");
  if (withIndex < 0 || withIndex >= count)
    throw tError(std::string(className) + ".Exchange(WithIndex " + std::to_string(withIndex) +
                 " out of range)");
  std::swap(items[index], items[withIndex]);
}

}  // namespace quarv::list_detail
