#pragma once
// Text at the Windows API: UTF-8 inside Quarv, UTF-16 at the system's calls.
#include <string>
#include <string_view>

namespace quarv {

// The UTF-16 of a UTF-8 text (ToUtf16: bytes that form no character are kept as U+DC80 +
// byte - 0x80), and back.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// The path as the file API takes it: an absolute path of 260 characters or more in its long
// form (\\?\C:\..., \\?\UNC\server\share\...), which the system takes without the length
// limit and without rewriting it; any other path as it is.
std::wstring ApiPath(std::string_view path);

// The system's text for an error code, without its line end.
std::string SystemErrorText(unsigned long code);

}  // namespace quarv
