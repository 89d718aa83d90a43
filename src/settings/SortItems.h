#pragma once
// The texts of the sort keys: the parameter window's sort list items, which also identify
// the output window's Sorting menu items. They begin with the platform's switch character.
#include <cstddef>

#include "platform/SwitchCharacter.h"

namespace quarv {

// A text after the switch character, made when the program is compiled.
template <size_t N>
struct tSwitchedText {
  constexpr tSwitchedText(const char (&rest)[N]) {
    Text[0] = kSwitchCharacter;
    for (size_t i = 0; i < N; ++i) Text[i + 1] = rest[i];
  }
  char Text[N + 1] = {};
};
template <tSwitchedText T>
inline constexpr const char* kSwitched = T.Text;

inline constexpr const char* kSortNone = "(without switch) &do not sort";
inline constexpr const char* kSortSize = kSwitched<"&I sort by size">;
inline constexpr const char* kSortPath = kSwitched<"&P sort by path">;
inline constexpr const char* kSortModified = kSwitched<"&M sort by modification time">;
inline constexpr const char* kSortCreated = kSwitched<"&J sort by creation time">;
inline constexpr const char* kSortAccessed = kSwitched<"&K sort by access time">;
inline constexpr const char* kSortAttributes = kSwitched<"&Y sort by attributes">;
inline constexpr const char* kSortSame = kSwitched<"&Z sort by same">;
// Offered while the run compares with a report; --sort=change selects it.
inline constexpr const char* kSortChange = "sort by &change";

}  // namespace quarv
