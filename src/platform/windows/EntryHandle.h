#pragma once
// Entries of an open folder reached by their names alone (NtCreateFile with the folder's
// handle as the root directory, FILE_OPEN_REPARSE_POINT): the entry itself, a junction or a
// symbolic link as such, never what it leads to; and what the entry's handle tells of it.
#include <windows.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/windows/OwnedHandle.h"

namespace quarv {

// Others may go on reading, writing, renaming and deleting an entry held here: its identity
// tells whether it is still the one listed.
constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's code for a link met where none may be (ERROR_STOPPED_ON_SYMLINK, which
// MinGW's headers lack).
constexpr int kStoppedOnLink = 681;

// Opens the entry name of folder with access and the NtCreateFile options; "." is the folder
// itself. A name with a separator or a colon is refused: it would reach through the
// junctions on its way, or name a stream. 0 or a Windows error code.
int OpenEntry(HANDLE folder, const std::string& name, ACCESS_MASK access, ULONG options,
              ULONG share, tOwnedHandle& entry);

// What an entry's handle tells of it.
struct tEntryFacts {
  FILE_BASIC_INFO Basic{};
  FILE_STANDARD_INFO Standard{};
  tEntryId Id;
  DWORD ReparseTag = 0;  // of a reparse point

  // A junction, symbolic link or mount point: a name that stands for another entry.
  bool IsLink() const {
    return (Basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           IsReparseTagNameSurrogate(ReparseTag);
  }
  // A folder of its own, not a link to one.
  bool IsFolder() const { return Standard.Directory && !IsLink(); }
};

// 0 or a Windows error code.
int ReadFacts(HANDLE entry, tEntryFacts& facts);

// Whether the open entry is a junction, symbolic link or mount point, in one query where
// ReadFacts makes four; 0 or a Windows error code.
int ReadIsLink(HANDLE entry, bool& link);

// Opens name as OpenEntry does and reads its facts; kNotTheListedEntry when it is no longer
// the entry id.
int OpenListedEntry(HANDLE folder, const std::string& name, const tEntryId& id, ACCESS_MASK access,
                    ULONG options, ULONG share, tOwnedHandle& entry, tEntryFacts& facts);

// The find data of the entry as a search of its folder gives them.
void FindDataFromFacts(const std::string& name, const tEntryFacts& facts, tFindData& data);

// The path that leads to the open entry now ("C:\...", "\\server\share\..."); 0 or a Windows
// error code.
int PathOfHandle(HANDLE entry, std::string& path);

}  // namespace quarv
