#pragma once
// The shell's "open" on Windows, for tFileSystem::ShellOpen.
#include <string>
#include <string_view>

namespace quarv {

// What the shell is handed as the file to open for an address: for a file:// address the
// path it names (escapes decoded, "/" as "\"), for any other the address with its blanks,
// double quotes and control characters escaped, which no address holds as they are and which
// could end an argument where a handler's command line puts the address.
std::wstring ShellTarget(std::string_view address);

// Opens an address (IsOpenableAddress) through ShellExecuteExW with the verb "open" and
// ShellTarget as the file, without a command line of Quarv's own and without the shell's
// error boxes; true when the shell started what opens it. Anything but an address is refused.
bool StartOpener(const std::string& address);

}  // namespace quarv
