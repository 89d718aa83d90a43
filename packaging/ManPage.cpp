// Writes the man page: its template with the OPTIONS section made from the switch table, so
// that the page says what the program parses.
//
//   quarv_manpage TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "output/report/ListingHelp.h"
#include "settings/Switches.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quarv_manpage TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string page(std::istreambuf_iterator<char>(in), {});
  const std::string mark = "@OPTIONS@\n";
  const size_t at = page.find(mark);
  if (!in || at == std::string::npos) {
    std::cerr << "quarv_manpage: " << argv[1] << " has no " << mark;
    return 1;
  }
  page.replace(at, mark.size(), quarv::SwitchManPage());
  const std::string listing = "@LISTING@\n";
  const size_t listingAt = page.find(listing);
  if (listingAt != std::string::npos)
    page.replace(listingAt, listing.size(), quarv::ListingManPage());
  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  return out.good() ? 0 : 1;
}
