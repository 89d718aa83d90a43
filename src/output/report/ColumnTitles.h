#pragma once
// The titles of the listing's columns. A column is found by its title, never by its
// position: the user may move columns, and "Same" is put in front of the others.
namespace quarv {

inline constexpr const char* kTitleBytes = "Byte";
inline constexpr const char* kTitleKBytes = "KByte";
inline constexpr const char* kTitleOnDisk = " on disk";  // after either, with --disk-usage
inline constexpr const char* kTitleChange = "Change";    // while a run compares
inline constexpr const char* kTitleModified = "Modified";
inline constexpr const char* kTitleCreated = "Created";
inline constexpr const char* kTitleAccessed = "Last access";
inline constexpr const char* kTitlePath = "Path";
inline constexpr const char* kTitleSame = "Same";

}  // namespace quarv
