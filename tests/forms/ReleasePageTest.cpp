/*
 * Tests how a downloaded release page is read: CheckDownloadPage finds the row whose link text
 * names the release file, reads the date from the next cell and compares it with a given year,
 * month and day to tell whether a newer release is out. The rest of the file tests its parts on
 * their own: ScanDownloadPage for the tag scan, PageTextFromBody and CleanPageText for the raw
 * bytes and entities, ReadReleaseDate for the date, and IsWebAddress for which links may be
 * opened.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "settings/ReleasePage.h"
#include "util/Addresses.h"

namespace quarv::test {
namespace {

constexpr const char* kSite = "http://site.example/";

// A download-page row: the link to the file, then the date cell and a further cell.
std::string Row(const std::string& href, const std::string& linkText, const std::string& date) {
  // The cells are split by "\r\n", which CleanPageText turns into two blanks, so the date is read
  // after the scan has skipped that whitespace.
  return "<tr><td><a href=\"" + href + "\">" + linkText + "</a></td>\r\n<td>" + date +
         "</td>\r\n<td>1 MB</td></tr>";
}

// Found tells whether a date was read after the matching link; Link is compared even when Found is
// false, since the scan still reports the last href it saw.
struct tPageCase {
  const char* Name;
  std::string Page;
  int Month;  // the release's month; year 2011, day 24
  bool Found, NewRelease;
  std::string Link;
};
// Lets gtest print the case name in failures instead of the struct's raw bytes.
void PrintTo(const tPageCase& c, std::ostream* os) { *os << c.Name; }

class PageCases : public testing::TestWithParam<tPageCase> {};

TEST_P(PageCases, CheckDownloadPage) {
  const tPageCase& c = GetParam();
  // The file name is passed as "Quarv.exe" while rows use "quarv.exe" or "QUARV.EXE", so matching
  // the link text must ignore case.
  const tReleaseInfo info = CheckDownloadPage(c.Page, "Quarv.exe", kSite, 2011, c.Month, 24);
  EXPECT_EQ(info.Found, c.Found);
  // When no date was found, NewRelease holds no checked meaning, so it is compared only for found
  // dates.
  if (c.Found) {
    EXPECT_EQ(info.NewRelease, c.NewRelease);
  }
  EXPECT_EQ(info.Link, c.Link);
}

const std::string kBare = std::string(kSite) + "quarv.exe";
// A row whose link text is not the release file; "no link to the file" expects its href as Link
// with Found false.
const std::string kOther = "<tr><td><a href=\"other.exe\">other.exe</a></td><td>1. Mai 2000</td>";

INSTANTIATE_TEST_SUITE_P(
    ReleasePage, PageCases,
    testing::Values(
        tPageCase{"same date", Row("quarv.exe", "quarv.exe", "24. Juni 2011"), 6, true, false,
                  kBare},
        tPageCase{"upper-case link text, blanks around it",
                  Row("quarv.exe", "  QUARV.EXE\t", "24. Juni 2011"), 6, true, false, kBare},
        tPageCase{"later day", Row("quarv.exe", "quarv.exe", "25. Juni 2011"), 6, true, true,
                  kBare},
        tPageCase{"other month", Row("quarv.exe", "quarv.exe", "24. Juli 2011"), 6, true, true,
                  kBare},
        tPageCase{"earlier year", Row("quarv.exe", "quarv.exe", "24. Juni 2010"), 6, true, true,
                  kBare},
        tPageCase{"text after the year", Row("quarv.exe", "quarv.exe", "24. Juni 2011 (update)"), 6,
                  true, false, kBare},
        tPageCase{"month as entity", Row("quarv.exe", "quarv.exe", "24. M&auml;rz 2011"), 3, true,
                  false, kBare},
        tPageCase{"month in Latin-1", Row("quarv.exe", "quarv.exe", "24. M\xE4rz 2011"), 3, true,
                  false, kBare},
        tPageCase{"month in UTF-8", Row("quarv.exe", "quarv.exe", "24. M\xC3\xA4rz 2011"), 3, true,
                  false, kBare},
        tPageCase{"March against June", Row("quarv.exe", "quarv.exe", "24. M&auml;rz 2011"), 6,
                  true, true, kBare},
        tPageCase{"Latin-1 March against June", Row("quarv.exe", "quarv.exe", "24. M\xE4rz 2011"),
                  6, true, true, kBare},
        tPageCase{"UTF-8 March against June", Row("quarv.exe", "quarv.exe", "24. M\xC3\xA4rz 2011"),
                  6, true, true, kBare},
        tPageCase{"unknown month changes nothing", Row("quarv.exe", "quarv.exe", "24. Jun 2011"), 6,
                  true, false, kBare},
        tPageCase{"month case counts", Row("quarv.exe", "quarv.exe", "24. JULI 2011"), 6, true,
                  false, kBare},
        tPageCase{"link with a folder", Row("files/quarv.exe", "quarv.exe", "24. Juni 2011"), 6,
                  true, false, "files/quarv.exe"},
        tPageCase{"link text in a further tag",
                  Row("quarv.exe", "<b>quarv.exe</b>", "24. Juni 2011"), 6, false, false, kBare},
        tPageCase{"other rows first, the last link counts",
                  kOther + Row("x/quarv.exe", "quarv.exe", "24. Juni 2011"), 6, true, false,
                  "x/quarv.exe"},
        tPageCase{"no link to the file", kOther, 6, false, false, std::string(kSite) + "other.exe"},
        tPageCase{"empty page", "", 6, false, false, ""},
        tPageCase{"date without full stop", Row("quarv.exe", "quarv.exe", "24 Juni 2011"), 6, false,
                  false, kBare},
        tPageCase{"no blank after the day", Row("quarv.exe", "quarv.exe", "24.Juni"), 6, false,
                  false, kBare},
        tPageCase{"garbage date", Row("quarv.exe", "quarv.exe", ". x y"), 6, true, true, kBare},
        tPageCase{"huge numbers", Row("quarv.exe", "quarv.exe", "99999999999999999999999. Juni 1"),
                  6, true, true, kBare},
        tPageCase{"date cell without a further cell",
                  "<a href=\"quarv.exe\">quarv.exe</a><td>24. Juni 2011</td></tr></table>", 6,
                  false, false, kBare},
        tPageCase{"last tag without its end",
                  "<a href=\"quarv.exe\">quarv.exe</a><td>24. Juni 2011</td><td", 6, false, false,
                  kBare},
        tPageCase{"\">\" before any \"<\"",
                  "x > y >> " + Row("quarv.exe", "quarv.exe", "24. Juni 2011"), 6, true, false,
                  kBare},
        tPageCase{"href without its closing quote",
                  "<a href=\"quarv.exe>quarv.exe</a><td>24. Juni 2011<td>", 6, true, false,
                  kBare + ">"},
        tPageCase{"javascript link gets the site in front",
                  Row("javascript:alert(1)", "quarv.exe", "24. Juni 2011"), 6, true, false,
                  std::string(kSite) + "javascript:alert(1)"},
        tPageCase{"file link stays as it is",
                  Row("file:///etc/passwd", "quarv.exe", "25. Juni 2011"), 6, true, true,
                  "file:///etc/passwd"},
        tPageCase{"zero byte ends its piece of 255 bytes",
                  std::string("\0", 1) + std::string(254, 'x') +
                      Row("quarv.exe", "quarv.exe", "24. Juni 2011"),
                  6, true, false, kBare},
        tPageCase{"zero byte in the piece that holds the link",
                  Row("quarv.exe", std::string("qua\0rv.exe", 10), "24. Juni 2011"), 6, false,
                  false, kBare}));

// A tag right after the link text ("<b>") empties the date, and upper-case tags ("<A HREF",
// "<TD>") are not recognised, so no link is taken.
TEST(ReleasePage, TagScannerStates) {
  // An anchor without href keeps the last link; a tag between link text and "</a>" sends the
  // scan back to seeking a link; the date is everything up to the next "<td".
  const std::string page =
      "<a href=\"a.exe\">x</a><abbr>quarv.exe</a><span>"
      "<td>24. <i>Juni</i> 2011 </td>\t<td>";
  const tPageScan scan = ScanDownloadPage(page, "QUARV.EXE", kSite);
  EXPECT_EQ(scan.Link, std::string(kSite) + "a.exe");
  // The "<i>" tags and "</td>" drop out, while the blank and the tab after the year stay.
  EXPECT_EQ(scan.DateText, "24. Juni 2011 \t");
  EXPECT_EQ(
      ScanDownloadPage("<a href=\"q\">quarv.exe<b></a><td>1<td>", "QUARV.EXE", kSite).DateText, "");
  EXPECT_EQ(ScanDownloadPage("<A HREF=\"q\">quarv.exe</A><TD>1<TD>", "QUARV.EXE", kSite).Link, "");
}

TEST(ReleasePage, CleaningAndPieces) {
  // Only these entities, with their closing ';' and in this case, become single bytes; "&AUML;"
  // and "&auml" stay, and "\r\n" becomes two blanks.
  EXPECT_EQ(CleanPageText("&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig;\r\n&AUML;&auml"),
            "\xC4\xD6\xDC\xE4\xF6\xFC\xDF  &AUML;&auml");
  // "&amp;" is not decoded, so the text cannot become "&auml;" and be decoded a second time.
  EXPECT_EQ(CleanPageText("&amp;auml;"), "&amp;auml;");
  // The body is taken in pieces of 255 bytes, and a zero byte ends its piece. Here 5 + 250 = 255
  // bytes form the first piece, which keeps only "ab", and the second piece is "fg", giving
  // "abfg".
  EXPECT_EQ(PageTextFromBody(std::string("ab\0cd", 5) + std::string(250, 'e') + "fg"),
            "ab" + std::string("fg"));
  // The first piece is 255 bytes of 'a' with no zero. The second begins with a zero, so the "b" is
  // dropped.
  EXPECT_EQ(PageTextFromBody(std::string(255, 'a') + std::string("\0", 1) + "b"),
            std::string(255, 'a'));
}

// Blanks around and between the parts and leading zeros are accepted, and text after the year is
// ignored. A leading '+' still reads a date but counts as a new release, and a date with no year
// counts as not found.
TEST(ReleasePage, ReleaseDateTable) {
  struct {
    const char* Text;
    bool Found, NewRelease;
  } const cases[] = {
      {"24. Juni 2011", true, false},
      {" 24.   Juni 2011  ", true, false},
      {"024. Juni 02011", true, false},
      {"+24. Juni 2011", true, true},
      {"24. Juni", false, false},
      {"", false, false},
      {"24", false, false},
      {"24. Juni  2011", true, false},
      {"24. Dezember 2011", true, true},
      {"24. Juni 2011x", true, false},
  };
  for (const auto& c : cases) {
    const tDateCheck check = ReadReleaseDate(c.Text, 2011, 6, 24);
    EXPECT_EQ(check.Found, c.Found) << c.Text;
    if (c.Found) {
      EXPECT_EQ(check.NewRelease, c.NewRelease) << c.Text;
    }
  }
}

TEST(ReleasePage, OnlyWebAddressesAreOpened) {
  for (const char* yes : {"http://x.example/a.exe", "https://x.example/", "HTTPS://X.EXAMPLE/"})
    EXPECT_TRUE(IsWebAddress(yes)) << yes;
  for (const char* no : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.example/", "",
                         "http:/x", " http://x.example/", "-http://x", "mailto:a@b.example"})
    EXPECT_FALSE(IsWebAddress(no)) << no;
}

}  // namespace
}  // namespace quarv::test
