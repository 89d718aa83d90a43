// The contact panel's links clicked as a user does: the mail link, and the web link's release
// check against a download page served on the loopback address.
#include <QMessageBox>
#include <optional>
#include <ostream>

#include "QtHarness.h"
#include "UrlCatcher.h"
#include "forms/LocalHttpServer.h"
#include "platform/ProgramName.h"
#include "qt/ClickLabel.h"
#include "settings/ReleaseCheck.h"

namespace quarv::test {
namespace {

TEST(ContactPanel, MailLinkOpensANewMailWithTheSubject) {
  tGui gui({});
  gui.Program.Start();
  // The catcher takes URLs of these schemes instead of opening them, so one caught URL shows that
  // the click opened exactly one link.
  tUrlCatcher catcher({"mailto", "file", "http", "https"});
  QTest::mouseClick(gui.Param<tClickLabel>(gui.Form().eMail), Qt::LeftButton);
  ASSERT_EQ(catcher.Urls.size(), 1u);
  const std::string address = gui.Form().eMail.Caption;
  // The address must contain no space, so that it forms the mailto URL's path as a whole.
  EXPECT_EQ(address.find(' '), std::string::npos);
  EXPECT_EQ(catcher.Urls[0].toString().toStdString(), "mailto:" + address + "?subject=Quarv");
  EXPECT_EQ(catcher.Urls[0].path().toStdString(), address);
  EXPECT_EQ(catcher.Urls[0].query(), "subject=Quarv");
}

// Builds a minimal download page with one table row: a link to href with the program's name plus
// ".exe" as its text, then the given date and a size; the release check reads this page.
std::string Page(const std::string& href, const std::string& date) {
  return "<html><body><table>\n<tr><td><a href=\"" + href + "\">" + ProgramName() +
         ".exe</a></td>\n<td>" + date + "</td>\n<td>2 MB</td></tr>\n</table></body></html>\n";
}

// One release-check case: the page to serve, if any, the box's expected text, the button clicked,
// and the URL expected to open afterwards.
struct tCheckCase {
  const char* Name;
  std::optional<std::string> Page;  // none: nothing listens at the address
  std::string Text;                 // P stands for the program's name
  QMessageBox::StandardButton Answer;
  std::string Opened;  // empty: the web site
};
// Lets the test output name each parameterised case by its Name.
void PrintTo(const tCheckCase& c, std::ostream* os) { *os << c.Name; }

class ReleaseCheckLink : public testing::TestWithParam<tCheckCase> {};

TEST_P(ReleaseCheckLink, BoxThenTheLinkOrTheSite) {
  const tCheckCase& c = GetParam();
  tLoopbackEnvironment environment;
  tLocalHttpServer server;
  // The page is served only when the case has one; otherwise the URL points at RefusedPort, so the
  // check meets a refused connection.
  if (c.Page) server.Page("/downl1de.htm", *c.Page);
  const std::string url =
      c.Page ? server.Url("/downl1de.htm")
             : "http://127.0.0.1:" + std::to_string(tLocalHttpServer::RefusedPort()) + "/";
  // The check finds the download page through the variable named by kDownloadPageVariable, so it
  // reads the loopback server and not the real site.
  environment.Set(kDownloadPageVariable, url.c_str());
  tGui gui({});
  gui.Program.Start();
  tUrlCatcher catcher({"http", "https", "file", "mailto"});
  std::string text = c.Text;
  // Only the first capital P is replaced; in each text below the first capital P is the
  // placeholder for the program's name, as in "Could not check the release of P.".
  text.replace(text.find('P'), 1, ProgramName());
  // Ok is the only answer used for a box with one button; Yes or No means the box asks a question.
  const bool yesNo = c.Answer != QMessageBox::Ok;
  bool shown = false;
  WhenModal([&](QWidget* modal) {
    shown = true;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      ADD_FAILURE() << "not a message box";
      modal->close();
      return;
    }
    EXPECT_EQ(box->windowTitle().toStdString(), ProgramName());
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    EXPECT_TRUE(catcher.Urls.empty()) << "nothing is opened before the answer";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QTest::mouseClick(box->button(c.Answer), Qt::LeftButton);
  });
  QTest::mouseClick(gui.Param<tClickLabel>(gui.Form().Internet), Qt::LeftButton);
  EXPECT_TRUE(shown);
  ASSERT_EQ(catcher.Urls.size(), 1u);
  // When the case names no URL, the link's own caption (the web site) is what opens: after the
  // latest release, a declined download or a failed check; only Yes opens the page's href.
  EXPECT_EQ(catcher.Urls[0].toString().toStdString(),
            c.Opened.empty() ? gui.Form().Internet.Caption : c.Opened);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

const std::string kLatest = "P is the latest release.",
                  kNewer = "There is a new release of P! Would you like to download it now?",
                  kUnknown = "Could not check the release of P.";

// The two newer-release cases use the same href and differ in their dates and in the answer; the
// first case is expected to report the latest release and the last to fail the check.
INSTANTIATE_TEST_SUITE_P(
    ContactPanel, ReleaseCheckLink,
    testing::Values(tCheckCase{"the latest release", Page("quarv.exe", "24. Juni 2011"), kLatest,
                               QMessageBox::Ok, ""},
                    tCheckCase{"a newer release, downloaded",
                               Page("https://dl.quarv.example/new.exe", "1. Juli 2011"), kNewer,
                               QMessageBox::Yes, "https://dl.quarv.example/new.exe"},
                    tCheckCase{"a newer release, declined",
                               Page("https://dl.quarv.example/new.exe", "24. Juni 2012"), kNewer,
                               QMessageBox::No, ""},
                    tCheckCase{"a refused connection", std::nullopt, kUnknown, QMessageBox::Ok,
                               ""}));

}  // namespace
}  // namespace quarv::test
