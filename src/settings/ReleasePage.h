#pragma once
// Reading the maker's download page: the link whose text is the program file's name and the
// release date in the table cell after it ("24. Juni 2011"). Pure functions of the page's
// bytes; the page comes from the network, so every input must be safe here.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarv {

// The body as text: read in pieces of 255 bytes, each taken up to its first zero byte.
std::string PageTextFromBody(std::string_view body);

// German letters written as entities become their Latin-1 bytes; CR and LF become blanks.
std::string CleanPageText(std::string_view text);

struct tPageScan {
  std::string Link;      // the last link seen, SiteBase in front when it holds no "/"
  std::string DateText;  // the text of the cell after the link; empty when none was closed
};

// Scans the tags of a cleaned page for an anchor whose text, upper-cased and trimmed, is
// upperName, and for the text of the cell after it.
tPageScan ScanDownloadPage(std::string_view text, std::string_view upperName,
                           std::string_view siteBase);

struct tDateCheck {
  bool Found = false;       // the text has the shape "day. month year"
  bool NewRelease = false;  // day, month or year differ from the given ones
};

// Reads "24. Juni 2011" (German month names, Latin-1 or UTF-8) against a release date.
tDateCheck ReadReleaseDate(std::string_view dateText, int year, int month, int day);

struct tReleaseInfo {
  bool Found = false;
  bool NewRelease = false;
  std::string Link;
};

// The whole reading of a fetched body, for the program file name (any case).
tReleaseInfo CheckDownloadPage(std::string_view body, std::string_view fileName,
                               std::string_view siteBase, int year, int month, int day);

}  // namespace quarv
