// The release check's reading of the download page: any body, read by CheckDownloadPage,
// must give what a literal reading of the page's steps gives.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "settings/ReleasePage.h"
#include "util/Addresses.h"

namespace quarv::fuzz {
namespace {

constexpr std::string_view kSiteBase = "http://www.quarv.example/";
constexpr int kYear = 2011, kMonth = 6, kDay = 24;

// The search resumes after the inserted text, so a replacement that contains what it replaces is
// never replaced again, and the loop ends.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// Strips every byte up to and including the blank from both ends; bytes of 0x80 and above count as
// unsigned, so they stay.
std::string Trimmed(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  return text.substr(start);
}

// Only ASCII letters change, so the Latin-1 umlaut bytes made below keep their case.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

// Skips leading blanks, then reads digits, capped at 1000000000 so that long runs cannot overflow;
// "  7x" gives 7, and no digits gives 0.
long long LeadingInteger(const std::string& text) {
  size_t at = text.find_first_not_of(' ');
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + (text[at] - '0'), 1000000000LL);
  return value;
}

// The page's steps, done one by one on copies of the text.
tReleaseInfo Reference(const std::string& body, const std::string& name) {
  std::string text;
  // The body is taken in 255-byte pieces, each cut at its first NUL; a NUL at byte 10 drops bytes
  // 10 to 254, and the next piece still starts at byte 255.
  for (size_t at = 0; at < body.size(); at += 255) {
    const std::string piece = body.substr(at, 255);
    text += piece.substr(0, piece.find('\0'));
  }
  // The entities become single Latin-1 bytes and line breaks become blanks, applied one after
  // another over the whole text.
  const std::pair<const char*, const char*> entities[] = {
      {"&Auml;", "\xC4"},  {"&Ouml;", "\xD6"}, {"&Uuml;", "\xDC"},
      {"&auml;", "\xE4"},  {"&ouml;", "\xF6"}, {"&uuml;", "\xFC"},
      {"&szlig;", "\xDF"}, {"\r", " "},        {"\n", " "}};
  for (const auto& [entity, letter] : entities) ReplaceAll(text, entity, letter);

  enum { SeekLink, InLink, SeekDateCell, InDateCell } state = SeekLink;
  std::string accumulator, link, dateText;
  // Each pass consumes the text up to the first ">"; when no "<" comes before it, that stretch is
  // dropped unread. Text before a tag is added to the accumulator in every state.
  for (size_t g; (g = text.find('>')) != std::string::npos; text.erase(0, g + 1)) {
    const size_t l = text.find('<');
    if (l == std::string::npos || l > g) continue;
    accumulator += text.substr(0, l);
    const std::string tag = text.substr(l, g - l + 1);
    if (state == SeekLink) {
      if (tag.compare(0, 2, "<a") != 0) continue;
      accumulator.clear();
      // The link runs up to the next quote, and a link without "/" is put under the site base. A
      // tag without href keeps the earlier link.
      if (const size_t href = tag.find("href=\""); href != std::string::npos) {
        link = tag.substr(href + 6);
        link = link.substr(0, link.find('"'));
        if (link.find('/') == std::string::npos) link = std::string(kSiteBase) + link;
      }
      state = InLink;
    } else if (state == InLink) {
      // Only "</a>" right after text that equals the name, trimmed and compared without ASCII
      // case, leads on to the date cell; any other tag goes back to seeking a link.
      state = tag.compare(0, 4, "</a>") == 0 && Upper(Trimmed(accumulator)) == Upper(name)
                  ? SeekDateCell
                  : SeekLink;
    } else if (state == SeekDateCell) {
      if (tag.compare(0, 3, "<td") != 0) continue;
      accumulator.clear();
      state = InDateCell;
    } else if (tag.compare(0, 3, "<td") == 0) {
      dateText = accumulator;
      break;
    }
  }

  tReleaseInfo info;
  info.Link = link;
  const size_t dot = dateText.find('.');
  if (dot == std::string::npos) return info;
  const std::string rest = Trimmed(dateText.substr(dot + 1));
  const size_t blank = rest.find(' ');
  // Found needs a blank after the month word, yet the day comparison is set whether or not it is
  // found.
  info.Found = blank != std::string::npos;
  info.NewRelease = LeadingInteger(dateText.substr(0, dot)) != kDay;
  if (!info.Found) return info;
  const char* const months[] = {"Januar",    "Februar", "M\xE4rz",  "April",
                                "Mai",       "Juni",    "Juli",     "August",
                                "September", "Oktober", "November", "Dezember"};
  const std::string month = rest.substr(0, blank);
  for (int k = 0; k < 12; ++k) {
    // The month matches German names in Latin-1, or "März" in UTF-8; an unknown name leaves
    // NewRelease as it was.
    if ((month == months[k] || (k == 2 && month == "M\xC3\xA4rz")) && k + 1 != kMonth)
      info.NewRelease = true;
  }
  if (LeadingInteger(rest.substr(blank + 1)) != kYear) info.NewRelease = true;
  return info;
}

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv;
  using namespace quarv::fuzz;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const std::string name = "quarv.exe";
  const tReleaseInfo got = CheckDownloadPage(body, name, kSiteBase, kYear, kMonth, kDay);
  const tReleaseInfo want = Reference(body, name);
  Check(got.Found == want.Found, "found");
  Check(got.NewRelease == want.NewRelease, "new release");
  Check(got.Link == want.Link, "link '" + got.Link + "' instead of '" + want.Link + "'");
  // The link is passed through the address check as well, with its result unused.
  IsWebAddress(got.Link);
  return 0;
}
