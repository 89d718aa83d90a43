#pragma once
// What --help and the man page say of the listing: the report's format, what the sizes and
// counts mean, and the attribute letters (from the table the attribute column uses).
#include <string>

namespace quarv {

std::string ListingHelp();
std::string ListingManPage();  // roff, sections of their own

}  // namespace quarv
