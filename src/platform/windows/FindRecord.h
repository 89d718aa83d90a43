#pragma once
// The find record of an entry as the system's search gives it, and what only a handle of the
// entry tells: its file ID, names and allocation.
#include <windows.h>

#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// Name, size, attribute word and the three times exactly as the record has them; hidden is
// the attribute bit.
void FindDataFromRecord(const WIN32_FIND_DATAW& record, tFindData& data);

// Opens the entry at apiPath itself (a reparse point as the point) for its attributes only;
// INVALID_HANDLE_VALUE with GetLastError() set when that fails.
HANDLE OpenEntryItself(const std::wstring& apiPath, DWORD access = FILE_READ_ATTRIBUTES);

// The identity of the open entry (volume serial and file index, a file's stamped with its
// creation time), its number of names and its allocation size; false when the system gives
// none.
bool AddHandleFacts(HANDLE entry, tFindData& data);

// The find record of the entry at path, without following a reparse point: from a search for
// it, or for a root (which no search finds) from its attributes; 0 or the system's code.
int LookUpPath(const std::string& path, tFindData& data);

}  // namespace quarv
