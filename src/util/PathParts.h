#pragma once
// The folder that holds a path's last part, and that part: "a/b" gives "a" and "b", "b"
// gives "." and "b", "/b" gives "/" and "b", and the root "/" gives "/" and ".".
#include <string>
#include <string_view>

namespace quarv {

void SplitLastPart(std::string_view path, std::string& folder, std::string& name);

}  // namespace quarv
