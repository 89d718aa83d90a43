/*
 * Opens entries by name relative to an open folder handle through NtCreateFile, taking a reparse
 * point as itself, and reads what is needed to list them. OpenListedEntry opens the entry, reads
 * its facts and checks its identity against the one a listing recorded, so a name that now belongs
 * to another entry is reported as kNotTheListedEntry. FindDataFromFacts turns those facts into
 * find data like a search's, and PathOfHandle turns a handle back into a UTF-8 path without the
 * system's long prefix.
 */
#include "platform/windows/EntryHandle.h"

#include <winternl.h>

#include <string_view>

#include "platform/ErrorCodes.h"
#include "platform/windows/FindRecord.h"
#include "platform/windows/WideText.h"

namespace quarv {

int OpenEntry(HANDLE folder, const std::string& name, ACCESS_MASK access, ULONG options,
              ULONG share, tOwnedHandle& entry) {
  // The name must be one entry of the folder: no separator, no colon and no way up.
  if (name.empty() || name == ".." || name.find_first_of("\\/:") != std::string::npos)
    return ERROR_INVALID_NAME;
  // An empty name with a root directory opens the root directory itself.
  std::wstring wide = name == "." ? std::wstring() : WideText(name);
  const size_t bytes = wide.size() * sizeof(wchar_t);
  // UNICODE_STRING holds its byte counts in USHORT fields, so a longer name is refused before the
  // casts.
  if (bytes > UNICODE_STRING_MAX_BYTES) return ERROR_FILENAME_EXCED_RANGE;
  UNICODE_STRING text{static_cast<USHORT>(bytes), static_cast<USHORT>(bytes), wide.data()};
  OBJECT_ATTRIBUTES attributes;
  // Names compare as Win32's own opens compare them.
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK status{};
  HANDLE opened = nullptr;
  // FILE_OPEN only opens what exists; synchronous I/O through the handle needs SYNCHRONIZE in the
  // access.
  const NTSTATUS result = NtCreateFile(
      &opened, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, share, FILE_OPEN,
      options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  // A negative NTSTATUS is a failure; it is returned as the matching Win32 error code.
  if (result < 0) return static_cast<int>(RtlNtStatusToDosError(result));
  entry = tOwnedHandle(opened);
  return 0;
}

int ReadFacts(HANDLE entry, tEntryFacts& facts) {
  tFindData identified;
  if (!GetFileInformationByHandleEx(entry, FileBasicInfo, &facts.Basic, sizeof facts.Basic) ||
      !GetFileInformationByHandleEx(entry, FileStandardInfo, &facts.Standard,
                                    sizeof facts.Standard) ||
      !AddHandleFacts(entry, identified))
    return static_cast<int>(GetLastError());
  // As the walk takes it, so that a row's identity and the entry's compare.
  facts.Id = identified.Id;
  // Cleared first, so an entry that is no reparse point never keeps an earlier tag.
  facts.ReparseTag = 0;
  if (facts.Basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag))
      return static_cast<int>(GetLastError());
    facts.ReparseTag = tag.ReparseTag;
  }
  return 0;
}

int ReadIsLink(HANDLE entry, bool& link) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag))
    return static_cast<int>(GetLastError());
  // Only name-surrogate tags, such as symbolic links and junctions, count as links; other reparse
  // points are taken as plain entries.
  link = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         IsReparseTagNameSurrogate(tag.ReparseTag);
  return 0;
}

int OpenListedEntry(HANDLE folder, const std::string& name, const tEntryId& id, ACCESS_MASK access,
                    ULONG options, ULONG share, tOwnedHandle& entry, tEntryFacts& facts) {
  // FILE_READ_ATTRIBUTES is always added, because ReadFacts queries the handle.
  if (const int error =
          OpenEntry(folder, name, access | FILE_READ_ATTRIBUTES, options, share, entry))
    return error;
  if (const int error = ReadFacts(entry.Get(), facts)) return error;
  // On a mismatch entry still holds the opened handle.
  return facts.Id == id ? 0 : kNotTheListedEntry;
}

void FindDataFromFacts(const std::string& name, const tEntryFacts& facts, tFindData& data) {
  data.Name = name;
  data.Attr = facts.Basic.FileAttributes;
  // A search gives no size for a folder.
  const auto size = facts.Standard.Directory
                        ? uint64_t{0}
                        : static_cast<uint64_t>(facts.Standard.EndOfFile.QuadPart);
  data.FindSizeHigh = static_cast<uint32_t>(size >> 32);
  data.FindSizeLow = static_cast<uint32_t>(size);
  data.CreationTime = facts.Basic.CreationTime.QuadPart;
  data.LastAccessTime = facts.Basic.LastAccessTime.QuadPart;
  data.LastWriteTime = facts.Basic.LastWriteTime.QuadPart;
  data.Id = facts.Id;
  data.Links = facts.Standard.NumberOfLinks;
  // A mount point is reached as the reparse point itself, on its folder's volume.
  data.MountRoot = false;
  data.Allocated = facts.Standard.AllocationSize.QuadPart;
}

int PathOfHandle(HANDLE entry, std::string& path) {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(entry, wide.data(), static_cast<DWORD>(wide.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return static_cast<int>(GetLastError());
    // When the buffer is big enough the length comes back without the terminating zero, so it is
    // smaller than the buffer. Otherwise it is the size needed, and the call is repeated.
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(length);  // the length it needs, with the terminating zero
  }
  // The long form that the system gives back is Quarv's plain one (ApiPath adds it again).
  std::wstring_view plain = wide;
  // Example: "\\?\UNC\server\share\a" becomes "\\server\share\a", and "\\?\C:\a" becomes "C:\a".
  if (plain.starts_with(L"\\\\?\\UNC\\")) {
    path = "\\\\" + Utf8Text(plain.substr(8));
  } else {
    if (plain.starts_with(L"\\\\?\\")) plain.remove_prefix(4);
    path = Utf8Text(plain);
  }
  return 0;
}

}  // namespace quarv
