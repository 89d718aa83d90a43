#include "output/walk/NameKeys.h"

namespace quarv {

namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte;
}

}  // namespace

size_t tNameKeys::SharedStart(std::string_view a, std::string_view b, size_t limit) {
  size_t same = 0;
  while (same < limit && same < b.size() && Folded(a[same]) == Folded(b[same]) &&
         static_cast<unsigned char>(a[same]) < 0x80)
    ++same;
  return same;
}

void tNameKeys::Set(int32_t offset, std::string_view name, size_t shared, std::string_view first) {
  // The shared start is ASCII and equal once folded; it must also be so in this name.
  bool exact = SharedStart(first, name, shared) == shared;
  uint64_t key = 0;
  for (size_t i = shared; i < shared + 8; ++i) {
    const unsigned char byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
    exact = exact && byte < 0x80;
    key = key << 8 | Folded(static_cast<char>(byte));
  }
  Keys_[offset] = key;
  Exact_[offset] = exact;
}

}  // namespace quarv
