#pragma once
// During the sort of one folder's names: per name the 8 bytes that follow the start all
// names share, upper-cased and big-endian. Two different numbers order their names as
// CompareNameKeys does, so most comparisons read no name; names with other than ASCII in
// those bytes get no number and are always compared in full.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarv {

class tNameKeys {
 public:
  // The names of the offsets first..last, read through nameOf(offset).
  template <typename tIt, typename tNameOf>
  tNameKeys(tIt first, tIt last, const tNameOf& nameOf) {
    int32_t count = 0;  // one past the highest offset
    for (tIt it = first; it != last; ++it) count = *it >= count ? *it + 1 : count;
    Keys_.assign(static_cast<size_t>(count), 0);
    Exact_.assign(Keys_.size(), false);
    size_t shared = first == last ? 0 : nameOf(*first).size();
    for (tIt it = first; it != last && shared > 0; ++it)
      shared = SharedStart(nameOf(*first), nameOf(*it), shared);
    for (tIt it = first; it != last; ++it) Set(*it, nameOf(*it), shared, nameOf(*first));
  }

  // -1 or 1 when the numbers decide, 0 when the names must be compared.
  int Order(int32_t a, int32_t b) const {
    if (!Exact_[a] || !Exact_[b] || Keys_[a] == Keys_[b]) return 0;
    return Keys_[a] < Keys_[b] ? -1 : 1;
  }

 private:
  static size_t SharedStart(std::string_view a, std::string_view b, size_t limit);
  void Set(int32_t offset, std::string_view name, size_t shared, std::string_view first);
  std::vector<uint64_t> Keys_;
  std::vector<bool> Exact_;
};

}  // namespace quarv
