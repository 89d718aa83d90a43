#include "platform/windows/WideText.h"

#include <windows.h>

#include "util/Utf8.h"

namespace quarv {

namespace {

// MAX_PATH; the long form is needed from there on, with the terminating zero.
constexpr size_t kShortPathLimit = 260;

}  // namespace

std::wstring WideText(std::string_view utf8) {
  std::u16string wide;
  ToUtf16(utf8, wide);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8Text(std::wstring_view wide) {
  return FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::wstring ApiPath(std::string_view path) {
  std::wstring wide = WideText(path);
  if (wide.size() < kShortPathLimit || wide.starts_with(L"\\\\?\\")) return wide;
  if (wide.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + wide.substr(2);
  const bool drive = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
  return drive ? L"\\\\?\\" + wide : wide;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return "Unknown error " + std::to_string(code);
  std::wstring_view message(text, length);
  // Without the line end and the closing full stop, as a sentence that the row goes on with.
  while (!message.empty() && (message.back() <= L' ' || message.back() == L'.'))
    message.remove_suffix(1);
  std::string utf8 = Utf8Text(message);
  LocalFree(text);
  return utf8;
}

}  // namespace quarv
