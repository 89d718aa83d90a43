#pragma once
// The error codes that the core tells apart, each as the platform numbers it: on POSIX the
// errno values, so that an error row shows the system's own number ("Error 2: No such file
// or directory"). Any other code is only shown, with the text tFileSystem::ErrorText gives.
namespace quarv {

// The entry is not there (POSIX ENOENT).
extern const int kFileNotFound;
// A folder to be removed still holds entries; file systems give either code.
extern const int kNotEmpty;
extern const int kExists;
// There is no open folder to search.
extern const int kInvalidHandle;
// A relative path would lead out of the folder it starts from ("..").
extern const int kLeavesTheFolder;
// A read did not return in time.
extern const int kTimedOut;
// Another entry stands where a listed one was (swapped since the walk), or the listed file
// is no longer a regular file.
extern const int kNotTheListedEntry;

// Codes of Quarv's own, the same on every platform. kNoMoreFiles ends a search and is never
// shown.
constexpr int kNoMoreFiles = -18;
// Refusals: ErrorText gives each as words that follow the entry's path ("<path> is a mount
// point").
constexpr int kMountPoint = -19;       // the root of a mount, or on another device
constexpr int kHoldsMountPoint = -20;  // a folder with a mount point somewhere below it
constexpr int kPartOfTheTrash = -21;   // an entry of the trash's own folders

}  // namespace quarv
