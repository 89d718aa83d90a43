#pragma once
// Random sizes and random listings for the treemap's tests: sizes from 0 to 2^40, folders
// of 1 to many children.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "treemap/TreemapTree.h"

namespace quarv::test {

// Largest first, as a folder's children are: uniform, spread over every order of magnitude,
// half of them empty, or all alike.
enum class tSpread { Uniform, Orders, HalfEmpty, Equal };

inline std::vector<uint64_t> RandomSizes(std::mt19937_64& random, size_t count, tSpread spread) {
  constexpr uint64_t kMax = uint64_t{1} << 40;
  std::vector<uint64_t> sizes(count);
  for (uint64_t& size : sizes) {
    switch (spread) {
      case tSpread::Uniform:
        size = random() % (kMax + 1);
        break;
      case tSpread::Orders:
        size = random() % (uint64_t{1} << (random() % 41));
        break;
      case tSpread::HalfEmpty:
        size = random() % 2 ? 0 : 1 + random() % 1000;
        break;
      case tSpread::Equal:
        size = 4096;
        break;
    }
  }
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

// A listing of a random tree below "base": folder rows (some left out, as a depth limit
// leaves them) and file rows of random kinds and sizes. The paths stay with the object.
class tRandomListing {
 public:
  tRandomListing(uint64_t seed, size_t files, int maxDepth) {
    std::mt19937_64 random(seed);
    static const char* const kExtensions[] = {".jpg", ".mkv", ".flac", ".zip", ".pdf",
                                              ".cpp", ".so",  "",      ".dat"};
    std::vector<std::string> folders{"base"};
    Paths_.reserve(files * 2 + 1);
    for (size_t i = 0; i < files; ++i) {
      std::string folder = folders[random() % folders.size()];
      if (static_cast<int>(std::count(folder.begin(), folder.end(), '/')) < maxDepth &&
          random() % 4 == 0) {
        folder += "/d" + std::to_string(i);
        folders.push_back(folder);
      }
      Paths_.push_back(folder + "/f" + std::to_string(i) + kExtensions[random() % 9]);
      Sizes_.push_back(random() % 3 == 0 ? random() % 100 : random() % (uint64_t{1} << 30));
    }
    for (size_t i = 1; i < folders.size(); ++i)
      if (random() % 3 != 0) Folders_.push_back(folders[i]);
  }

  // Files first, then folders with their totals, each with a row number of its own.
  tTreemapTree Tree() const {
    tTreemapTreeBuilder builder("base");
    int32_t row = 1;
    for (size_t i = 0; i < Paths_.size(); ++i) builder.AddFile(Paths_[i], Sizes_[i], row++);
    for (const std::string& folder : Folders_) builder.AddFolder(folder, Total(folder), row++);
    return builder.Finish();
  }

 private:
  uint64_t Total(const std::string& folder) const {
    uint64_t total = 0;
    for (size_t i = 0; i < Paths_.size(); ++i)
      if (Paths_[i].starts_with(folder + "/")) total += Sizes_[i];
    return total;
  }
  std::vector<std::string> Paths_, Folders_;
  std::vector<uint64_t> Sizes_;
};

}  // namespace quarv::test
