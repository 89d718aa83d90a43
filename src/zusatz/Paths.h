#pragma once
// Small system helpers shared by the whole program.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarv {

// One "/" between a non-empty directory and the name, whether or not the directory ends
// with one or the name begins with one: ("/dir", "x") and ("/dir/", "/x") give /dir/x,
// ("", "/x") gives x.
std::string JoinPath(std::string_view directory, std::string_view name);
// JoinPath(path, name) in place.
void AppendToPath(std::string& path, std::string_view name);

// The running executable's file name without folder and extension.
std::string ProgramName();

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th, -1st.
std::string OrdinalText(int64_t n);

int32_t MinInt(int32_t a, int32_t b);
int32_t MaxInt(int32_t a, int32_t b);

}  // namespace quarv
