#pragma once
#include <string>
#include <string_view>

namespace quarv {

// The ICU locale of a C library locale name: de_DE.UTF-8 gives de_DE, sr_RS.UTF-8@latin
// gives sr_Latn_RS.
std::string IcuLocaleOf(std::string_view localeName);

}  // namespace quarv
