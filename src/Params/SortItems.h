#pragma once
// The texts of the sort keys: the parameter window's sort list items, which also identify
// the output window's Sorting menu items.
namespace quarv {

inline constexpr const char* kSortNone = "(without switch) &do not sort";
inline constexpr const char* kSortSize = "/&I sort by size";
inline constexpr const char* kSortPath = "/&P sort by path";
inline constexpr const char* kSortModified = "/&M sort by modification time";
inline constexpr const char* kSortCreated = "/&J sort by creation time";
inline constexpr const char* kSortAccessed = "/&K sort by access time";
inline constexpr const char* kSortAttributes = "/&Y sort by attributes";
inline constexpr const char* kSortSame = "/&Z sort by same";

}  // namespace quarv
