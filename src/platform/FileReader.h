#pragma once
// Reading a small file whole, such as a list the user names on the command line. "-" names
// standard input.
#include <cstddef>
#include <string>

namespace quarv {

struct tWholeFile {
  std::string Text;
  int Error = 0;          // 0, or the code of the failure
  std::string ErrorText;  // the system's text for it
};

// Never reads more than limit + 1 bytes, so that a file larger than limit (or an endless one
// such as /dev/zero) shows as one without taking more memory.
tWholeFile ReadWholeFile(const std::string& path, size_t limit);

}  // namespace quarv
