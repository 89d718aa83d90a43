#pragma once
// Splitting and joining the paths of a listing, whose separator is "/".
#include <string>
#include <string_view>

namespace quarv {

// The folder that holds a path's last part, and that part: "a/b" gives "a" and "b", "b"
// gives "." and "b", "/b" gives "/" and "b", and the root "/" gives "/" and ".".
void SplitLastPart(std::string_view path, std::string& folder, std::string& name);

// One "/" between a non-empty directory and the name, whether or not the directory ends
// with one or the name begins with one: ("/dir", "x") and ("/dir/", "/x") give /dir/x,
// ("", "/x") gives x.
std::string JoinPath(std::string_view directory, std::string_view name);
// JoinPath(path, name) in place.
void AppendToPath(std::string& path, std::string_view name);

}  // namespace quarv
