#include "platform/windows/Opener.h"

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include "platform/windows/WideText.h"
#include "util/Addresses.h"
#include "util/AsciiText.h"

namespace quarv {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = LowerAscii(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // Decodes only a "%" followed by two hex digits: "C%3A%5Cdir" gives "C:\dir", while a "%4" at
    // the end or "%zz" stays as written.
    const int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low < 0) {
      decoded += text[i];
      continue;
    }
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// The path of a file:// address: file:///C:/dir and file://C%3A%5Cdir name C:\dir.
std::string FilePath(std::string_view address) {
  std::string path = PercentDecoded(address.substr(std::string_view("file://").size()));
  if (path.size() > 2 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string Escaped(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // A blank becomes "%20" and a double quote becomes "%22".
    if (byte <= ' ' || byte == 0x7F || c == '"') {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::wstring ShellTarget(std::string_view address) {
  return WideText(StartsWithIgnoringCase(address, "file://") ? FilePath(address)
                                                             : Escaped(address));
}

bool StartOpener(const std::string& address) {
  if (!IsOpenableAddress(address)) return false;
  const std::wstring target = ShellTarget(address);
  // The shell may hand the file to an extension that needs COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // NOASYNC makes the shell finish the launch before returning, while COM is still set up here.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = target.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool started = ShellExecuteExW(&info);
  // Only a successful CoInitializeEx, S_FALSE included, is balanced; a thread already in another
  // apartment mode gets a failure and keeps its COM as it was.
  if (SUCCEEDED(com)) CoUninitialize();
  return started;
}

}  // namespace quarv
