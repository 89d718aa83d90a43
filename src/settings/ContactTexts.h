#pragma once
#include <string>
#include <vector>

namespace quarv {

// The maker's contact data, deciphered: author, street, town, telephone area code,
// telephone number, fax number, e-mail address, web site address.
std::vector<std::string> ContactTexts();

}  // namespace quarv
