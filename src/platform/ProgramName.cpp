/*
 * Takes the executable's name from the /proc/self/exe link, or from the name it was invoked by
 * when that link cannot be read, and strips folder and last extension.
 */
#include "platform/ProgramName.h"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <string_view>

namespace quarv {

namespace {

std::string FileNameWithoutExtension(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Only the last dot counts: "a.tar.gz" gives "a.tar", and a name with no dot stays whole.
  const size_t dot = path.find_last_of('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

}  // namespace

std::string ProgramName() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator, so the view is bounded by length.
  if (length > 0) return FileNameWithoutExtension(std::string_view(buffer, length));
  return FileNameWithoutExtension(program_invocation_name);
}

}  // namespace quarv
