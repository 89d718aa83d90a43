#include "output/report/ListingHelp.h"

#include "output/report/Listing.h"
#include "util/RoffText.h"

namespace quarv {

namespace {

constexpr const char* kReport =
    "The report (-W) has one line per row of the listing, its cells separated by tabs and each "
    "line ending with CR LF: the titles, the rows, then the summary (-N leaves titles and "
    "summary out).";
constexpr const char* kSizes =
    "Sizes are apparent sizes (the bytes a file holds, not the blocks it takes), and a file "
    "with several names (hard links) counts once for each name. KBytes are bytes divided by "
    "1024 and rounded to the nearest. Hidden files are those whose names begin with \".\"; the "
    "summary counts them apart.";
constexpr const char* kLetters = "The attribute column (-B) shows these letters:";

// The text broken into lines of at most 88 characters.
std::string Wrapped(const std::string& text) {
  constexpr size_t kWidth = 88;
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  return out + line + "\n";
}

}  // namespace

std::string ListingHelp() {
  std::string help = Wrapped(kReport) + "\n" + Wrapped(kSizes) + "\n" + Wrapped(kLetters);
  for (const auto& [letter, meaning] : AttributeLettersHere())
    help += std::string("  ") + letter + "  " + meaning + "\n";
  return help;
}

std::string ListingManPage() {
  std::string man = ".SH REPORT\n" + RoffText(kReport) + "\n.PP\n" + RoffText(kSizes) + "\n";
  man += ".SH ATTRIBUTES\n" + RoffText(kLetters) + "\n";
  for (const auto& [letter, meaning] : AttributeLettersHere())
    man += ".TP\n.B " + std::string(1, letter) + "\n" + RoffText(meaning) + "\n";
  return man;
}

}  // namespace quarv
