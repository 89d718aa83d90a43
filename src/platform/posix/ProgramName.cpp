/*
 * Names the running program by its executable's file name without extension, read from
 * /proc/self/exe, else from the name it was invoked by.
 */
#include "platform/ProgramName.h"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <string_view>

#include "platform/PlatformPaths.h"

namespace quarv {

namespace {

std::string FileNameWithoutExtension(std::string_view path) {
  path = PlatformPaths().LastPart(path);
  // Only the last dot counts: "a.b.c" gives "a.b", and a name without a dot stays whole.
  const size_t dot = path.find_last_of('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

}  // namespace

std::string ProgramName() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length > 0) return FileNameWithoutExtension(std::string_view(buffer, length));
  return FileNameWithoutExtension(program_invocation_name);
}

}  // namespace quarv
