#pragma once
// What the Windows-only tests share: whether they run under Wine, junctions made through
// DeviceIoControl, attribute bits, and the Linux path of a file under Wine.
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/WideText.h"

// windows.h makes it DeleteFileA or DeleteFileW; in the tests it is the folder's own call.
#undef DeleteFile

namespace quarv {

// Wine's ntdll says its version; Windows' has no such call.
inline bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

inline DWORD AttributesOf(const std::string& path) {
  return GetFileAttributesW(WideText(path).c_str());
}

inline bool SetAttributesOf(const std::string& path, DWORD attributes) {
  return SetFileAttributesW(WideText(path).c_str(), attributes) != 0;
}

// Makes path a new junction to the folder target (an absolute path); 0, or the system's code
// where it cannot (Wine 8 makes none), and then nothing is left at path.
inline DWORD MakeJunction(const std::string& path, const std::string& target) {
  const std::wstring at = WideText(path);
  const std::wstring substitute = L"\\??\\" + WideText(target), print = WideText(target);
  if (!CreateDirectoryW(at.c_str(), nullptr)) return GetLastError();
  // A mount point's reparse data: tag, length, reserved, then the offsets and lengths of
  // both names in bytes, then the names, each ending in a zero.
  const auto bytes = [](const std::wstring& text) { return static_cast<WORD>(text.size() * 2); };
  const WORD names = bytes(substitute) + 2 + bytes(print) + 2;
  std::vector<char> data(8 + 8 + names);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  const WORD fields[] = {static_cast<WORD>(8 + names),
                         0,
                         0,
                         bytes(substitute),
                         static_cast<WORD>(bytes(substitute) + 2),
                         bytes(print)};
  std::memcpy(data.data(), &tag, sizeof tag);
  std::memcpy(data.data() + 4, fields, sizeof fields);
  std::memcpy(data.data() + 16, substitute.c_str(), bytes(substitute) + 2);
  std::memcpy(data.data() + 16 + bytes(substitute) + 2, print.c_str(), bytes(print) + 2);
  HANDLE folder = CreateFileW(at.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  DWORD error = folder == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  DWORD written = 0;
  if (error == 0 &&
      !DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(),
                       static_cast<DWORD>(data.size()), nullptr, 0, &written, nullptr))
    error = GetLastError();
  if (folder != INVALID_HANDLE_VALUE) CloseHandle(folder);
  if (error != 0) RemoveDirectoryW(at.c_str());
  return error;
}

// Under Wine, the Linux path of a Windows one (wine_get_unix_file_name); empty elsewhere.
inline std::string UnixPathOf(const std::string& path) {
  using tUnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<tUnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(WideText(path).c_str()) : nullptr;
  if (name == nullptr) return {};
  std::string found = name;
  HeapFree(GetProcessHeap(), 0, name);
  return found;
}

}  // namespace quarv
