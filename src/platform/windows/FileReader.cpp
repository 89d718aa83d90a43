/*
 * Reads a whole file, or standard input for "-", into memory up to a byte limit, in 64 KiB chunks;
 * any failure leaves empty text with the code and its system message.
 */
#include "platform/FileReader.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/WideText.h"

namespace quarv {

namespace {

constexpr size_t kChunk = 1 << 16;

DWORD ReadUpTo(HANDLE handle, size_t limit, std::string& text) {
  while (text.size() <= limit) {
    const size_t at = text.size();
    // Never asks for more than limit + 1 bytes in all, so a longer file stops one byte past limit:
    // with limit 10, the first read asks for 11.
    text.resize(at + std::min(kChunk, limit + 1 - at));
    DWORD got = 0;
    const bool read =
        ReadFile(handle, text.data() + at, static_cast<DWORD>(text.size() - at), &got, nullptr);
    text.resize(at + got);
    // A pipe whose writer has gone ends like a file.
    if (!read) return GetLastError() == ERROR_BROKEN_PIPE ? 0 : GetLastError();
    if (got == 0) break;
  }
  return 0;
}

}  // namespace

tWholeFile ReadWholeFile(const std::string& path, size_t limit) {
  tWholeFile file;
  const bool input = path == "-";
  HANDLE handle = input ? GetStdHandle(STD_INPUT_HANDLE)
                        : CreateFileW(ApiPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  file.Error = static_cast<int>(
      handle == INVALID_HANDLE_VALUE ? GetLastError() : ReadUpTo(handle, limit, file.Text));
  // Standard input is not the reader's to close.
  if (handle != INVALID_HANDLE_VALUE && !input) CloseHandle(handle);
  if (file.Error != 0) {
    file.ErrorText = SystemErrorText(static_cast<DWORD>(file.Error));
    file.Text.clear();
  }
  return file;
}

}  // namespace quarv
