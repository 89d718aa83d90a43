/*
 * Keeps window placement values under HKEY_CURRENT_USER\Software\maker\program\window. OpenKey
 * creates or opens that key, and each read and write goes through it. Every read or write returns
 * false until a key is open.
 */
#include "platform/windows/RegistryPlacementStore.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace quarv {

bool tRegistryPlacementStore::OpenKey(const std::string& maker, const std::string& program,
                                      const std::string& window) {
  // Reopening drops the key that was opened before.
  CloseKey();
  const std::wstring path = WideText("Software\\" + maker + "\\" + program + "\\" + window);
  return RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &Key_, nullptr) == ERROR_SUCCESS;
}

bool tRegistryPlacementStore::ReadInteger(const std::string& name, int32_t& value) {
  DWORD data = 0, size = sizeof data;
  if (Key_ == nullptr || RegGetValueW(Key_, nullptr, WideText(name).c_str(), RRF_RT_REG_DWORD,
                                      nullptr, &data, &size) != ERROR_SUCCESS)
    return false;
  // The DWORD holds the integer's bits, so -1 is stored as 0xFFFFFFFF and read back as -1.
  value = static_cast<int32_t>(data);
  return true;
}

bool tRegistryPlacementStore::WriteInteger(const std::string& name, int32_t value) {
  const auto data = static_cast<DWORD>(value);
  return Key_ != nullptr &&
         RegSetValueExW(Key_, WideText(name).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
}

bool tRegistryPlacementStore::ReadText(const std::string& name, std::string& value) {
  if (Key_ == nullptr) return false;
  const std::wstring wideName = WideText(name);
  std::wstring text;
  for (;;) {
    // In bytes; the value may grow between asking its size and reading it.
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG result = RegGetValueW(Key_, nullptr, wideName.c_str(), RRF_RT_REG_SZ, nullptr,
                                     text.empty() ? nullptr : text.data(), &size);
    // The first pass has no buffer and only learns the size in bytes, terminator included. For
    // "ab" that is 6, so the next pass gets 4 characters, succeeds with size 6 and keeps 2
    // characters.
    if (result == ERROR_SUCCESS && !text.empty()) {
      text.resize(size / sizeof(wchar_t) - 1);  // without the terminating zero
      value = Utf8Text(text);
      return true;
    }
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return false;
    // ERROR_MORE_DATA also sets size to what is needed now, so the buffer grows and the read
    // repeats.
    text.assign(size / sizeof(wchar_t) + 1, L'\0');
  }
}

bool tRegistryPlacementStore::WriteText(const std::string& name, const std::string& value) {
  const std::wstring text = WideText(value);
  return Key_ != nullptr &&
         RegSetValueExW(Key_, WideText(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool tRegistryPlacementStore::CloseKey() {
  if (Key_ == nullptr) return true;
  const LONG result = RegCloseKey(Key_);
  // The key is dropped even when closing fails, so later calls see no key.
  Key_ = nullptr;
  return result == ERROR_SUCCESS;
}

}  // namespace quarv
