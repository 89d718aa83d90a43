/*
 * Reads a fetched download page in four steps. The body is joined from 255-byte pieces cut at zero
 * bytes, entities and line breaks are cleaned, a small state machine scans the tags for the anchor
 * whose text is the file name and the cell after it, and that cell's text is parsed as "day. month
 * year" against the release date. Each step is a free function, and CheckDownloadPage chains them.
 * The scanner object lives for one Run call only.
 */
#include "settings/ReleasePage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "util/AsciiText.h"

namespace quarv {

namespace {

constexpr size_t kPieceBytes = 255;

// Latin-1 throughout, as the page is; "März" is also accepted in UTF-8.
constexpr std::array<const char*, 12> kGermanMonthNames = {
    "Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
constexpr const char* kMarchUtf8 = "M\xC3\xA4rz";

// The states go SeekLink, InLink, SeekDateCell, InDateCell; an anchor whose text does not match
// sends the scan back to SeekLink.
enum class tScanState { SeekLink, InLink, SeekDateCell, InDateCell };

// White space and control characters at both ends go, as a trim does.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

// Leading blanks skipped, then the digits up to the first other character; no digit gives
// 0. Saturates instead of overflowing.
int64_t ReadLeadingInteger(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = value < 100000000000000000 ? value * 10 + (text[at] - '0') : value;
  return value;
}

// 1 to 12, or 0 for a text that is no month name.
int MonthNumber(std::string_view text) {
  // The names are compared exactly and with case. Only March has a second, UTF-8 spelling to
  // check.
  if (text == kMarchUtf8) return 3;
  for (size_t k = 0; k < kGermanMonthNames.size(); ++k)
    if (text == kGermanMonthNames[k]) return static_cast<int>(k) + 1;
  return 0;
}

class tPageScanner {
 public:
  tPageScanner(std::string_view upperName, std::string_view siteBase)
      : UpperName_(upperName), SiteBase_(siteBase) {}

  tPageScan Run(std::string_view text);

 private:
  // False when the tag ends the scan.
  bool HandleTag(std::string_view tag);
  void TakeLink(std::string_view tag);

  std::string_view UpperName_, SiteBase_;
  tScanState State_ = tScanState::SeekLink;
  std::string Accumulator_;
  tPageScan Scan_;
};

tPageScan tPageScanner::Run(std::string_view text) {
  size_t start = 0;
  size_t lt = text.find('<');  // kept while it lies ahead, so no "<" is sought twice
  // For each ">", the text from the end of the previous tag up to its "<" is collected, then the
  // tag is handled. lt is looked up again only when it falls behind start.
  for (size_t gt; (gt = text.find('>', start)) != std::string_view::npos; start = gt + 1) {
    if (lt != std::string_view::npos && lt < start) lt = text.find('<', start);
    if (lt == std::string_view::npos || lt > gt) continue;  // text before a lone ">" drops
    Accumulator_.append(text.substr(start, lt - start));
    if (!HandleTag(text.substr(lt, gt - lt + 1))) {
      // The collected text runs from the cell's "<td" tag to the next "<td", with the tags left
      // out, so a closing "</td>" does not end it.
      Scan_.DateText = std::move(Accumulator_);
      break;
    }
  }
  return std::move(Scan_);
}

bool tPageScanner::HandleTag(std::string_view tag) {
  switch (State_) {
    case tScanState::SeekLink:
      // Tags are matched in lower case exactly. Each anchor clears the text and takes its link, so
      // Link ends up as the last anchor seen, matched or not.
      if (tag.starts_with("<a")) {
        Accumulator_.clear();
        TakeLink(tag);
        State_ = tScanState::InLink;
      }
      return true;
    case tScanState::InLink:
      // Only the tag right after the anchor decides: any other tag inside the link text, or text
      // that does not match, returns the scan to SeekLink.
      State_ = tag.starts_with("</a>") && UpperCase(TrimBlanks(Accumulator_)) == UpperName_
                   ? tScanState::SeekDateCell
                   : tScanState::SeekLink;
      return true;
    case tScanState::SeekDateCell:
      if (tag.starts_with("<td")) {
        Accumulator_.clear();
        State_ = tScanState::InDateCell;
      }
      return true;
    case tScanState::InDateCell:
      return !tag.starts_with("<td");
  }
  return true;
}

void tPageScanner::TakeLink(std::string_view tag) {
  constexpr std::string_view kHref = "href=\"";
  const size_t at = tag.find(kHref);
  if (at == std::string_view::npos) return;
  std::string_view link = tag.substr(at + kHref.size());
  link = link.substr(0, link.find('"'));  // no closing quote: the rest, ">" included
  // A link with no "/", such as "x.zip", gets siteBase in front; "dl/x.zip" is kept as it is.
  Scan_.Link = link.find('/') == std::string_view::npos ? std::string(SiteBase_) + std::string(link)
                                                        : std::string(link);
}

}  // namespace

std::string PageTextFromBody(std::string_view body) {
  std::string text;
  text.reserve(body.size());
  // For a 300-byte body with a zero at byte 10, the first piece gives bytes 0 to 9 and the second
  // piece gives bytes 255 to 299 in full.
  for (size_t at = 0; at < body.size(); at += kPieceBytes) {
    const std::string_view piece = body.substr(at, kPieceBytes);
    text.append(piece.substr(0, piece.find('\0')));
  }
  return text;
}

std::string CleanPageText(std::string_view text) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&Auml;", '\xC4'}, {"&Ouml;", '\xD6'}, {"&Uuml;", '\xDC'}, {"&auml;", '\xE4'},
      {"&ouml;", '\xF6'}, {"&uuml;", '\xFC'}, {"&szlig;", '\xDF'}};
  std::string cleaned(text);
  for (const auto& [entity, letter] : kEntities) {
    // Entities that are absent are skipped without copying; each present entity is replaced in one
    // full pass.
    if (cleaned.find(entity) == std::string::npos) continue;
    std::string replaced;
    replaced.reserve(cleaned.size());
    size_t from = 0;
    for (size_t at; (at = cleaned.find(entity, from)) != std::string::npos;
         from = at + entity.size())
      replaced.append(cleaned, from, at - from).push_back(letter);
    replaced.append(cleaned, from);
    cleaned = std::move(replaced);
  }
  // Line breaks become blanks, so a date split across lines still has the blank that
  // ReadReleaseDate looks for.
  std::replace(cleaned.begin(), cleaned.end(), '\r', ' ');
  std::replace(cleaned.begin(), cleaned.end(), '\n', ' ');
  return cleaned;
}

tPageScan ScanDownloadPage(std::string_view text, std::string_view upperName,
                           std::string_view siteBase) {
  return tPageScanner(upperName, siteBase).Run(text);
}

tDateCheck ReadReleaseDate(std::string_view dateText, int year, int month, int day) {
  tDateCheck check;
  const size_t dot = dateText.find('.');
  // Without a dot, both Found and NewRelease stay false.
  if (dot == std::string_view::npos) return check;
  const std::string_view rest = TrimBlanks(dateText.substr(dot + 1));
  const size_t blank = rest.find(' ');
  check.Found = blank != std::string_view::npos;
  // The day is compared even when no blank follows the month, so NewRelease can be set while Found
  // is false.
  check.NewRelease = ReadLeadingInteger(dateText.substr(0, dot)) != day;
  if (!check.Found) return check;
  const int monthNumber = MonthNumber(rest.substr(0, blank));
  // An unknown month name gives 0 and does not count as a change.
  if (monthNumber != 0 && monthNumber != month) check.NewRelease = true;
  if (ReadLeadingInteger(rest.substr(blank + 1)) != year) check.NewRelease = true;
  return check;
}

tReleaseInfo CheckDownloadPage(std::string_view body, std::string_view fileName,
                               std::string_view siteBase, int year, int month, int day) {
  // fileName is upper-cased here because the scanner compares it with the upper-cased anchor text.
  const tPageScan scan =
      ScanDownloadPage(CleanPageText(PageTextFromBody(body)), UpperCase(fileName), siteBase);
  const tDateCheck date = ReadReleaseDate(scan.DateText, year, month, day);
  return {date.Found, date.NewRelease, scan.Link};
}

}  // namespace quarv
