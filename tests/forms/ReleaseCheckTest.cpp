/*
 * Checks the release lookup against a local HTTP server on loopback. GetHtml fetches a download
 * page, finds the link to the program file and compares the date beside it with the release date.
 * The web client follows redirects, caps the page size and honours time-outs and the environment's
 * proxy. The parameter window's web-site label is driven end to end, checking the message shown,
 * what the shell is asked to open and that the cursor is restored. Further cases stop a check that
 * waits on a silent server and refuse a click while another action runs.
 */
#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <set>

#include "Harness.h"
#include "LocalHttpServer.h"
#include "platform/ProgramName.h"
#include "settings/ReleaseCheck.h"

namespace quarv::test {
namespace {

// Builds a one-row download table: the link cell, then the date cell, then a size cell.
std::string Page(const std::string& href, const std::string& linkText, const std::string& date) {
  return "<html><body><table>\n<tr><td><a href=\"" + href + "\">" + linkText + "</a></td>\n<td>" +
         date + "</td>\n<td>2 MB</td></tr>\n</table></body></html>\n";
}

// Each test gets its own loopback environment, local server and a client with a five-second
// transfer time-out.
class ReleaseCheck : public testing::Test {
 protected:
  // GetHtml for quarv.exe against the release date 24 June 2011.
  bool Check(tHttpClient& http, const std::string& url, std::string& link, bool& newRelease) {
    // link goes in as the file name to look for and comes back as the link GetHtml settled on. It
    // is set even when nothing is found, as the /nolink case shows.
    link = "quarv.exe";
    return GetHtml(http, url, link, 2011, 6, 24, newRelease);
  }
  bool Check(const std::string& path, std::string& link, bool& newRelease) {
    return Check(Http, Server.Url(path), link, newRelease);
  }

  tLoopbackEnvironment Environment;
  tLocalHttpServer Server;
  tWebClient Http{{.TransferTimeout = std::chrono::seconds(5)}};
};

TEST_F(ReleaseCheck, PagesOverHttp) {
  struct tCase {
    const char* Path;
    std::string Body;
    bool Found, NewRelease;
    std::string Link;
  };
  const std::string site = kSiteBase;
  // The link text is matched regardless of case, as the Quarv.exe and QUARV.EXE cases show. Any
  // date other than the release date counts as new, even an earlier one, as in /entity. A bare
  // href such as "q" is joined to kSiteBase, while "dl/quarv.exe" and the file link come back as
  // given. Leading NUL bytes do not stop the search, and an empty page leaves link empty.
  const tCase cases[] = {
      {"/latest", Page("quarv.exe", "Quarv.exe", "24. Juni 2011"), true, false, site + "quarv.exe"},
      {"/newer", Page("dl/quarv.exe", "quarv.exe", "1. Juli 2011"), true, true, "dl/quarv.exe"},
      {"/entity", Page("quarv.exe", "quarv.exe", "24. M&auml;rz 2011"), true, true,
       site + "quarv.exe"},
      {"/latin1", "<meta charset=\"iso-8859-1\">" + Page("q", "QUARV.EXE", "24. Juni 2011 \xFC"),
       true, false, site + "q"},
      {"/nolink", Page("other.exe", "other.exe", "24. Juni 2011"), false, false,
       site + "other.exe"},
      {"/baddate", Page("quarv.exe", "quarv.exe", "im Juni"), false, false, site + "quarv.exe"},
      {"/javascript", Page("javascript:alert(1)", "quarv.exe", "24. Juni 2011"), true, false,
       site + "javascript:alert(1)"},
      {"/file", Page("file:///etc/passwd", "quarv.exe", "2. Juni 2011"), true, true,
       "file:///etc/passwd"},
      {"/unended", "<a href=\"quarv.exe\">quarv.exe</a><td>24. Juni 2011</td><td", false, false,
       site + "quarv.exe"},
      {"/nul", std::string(255, '\0') + Page("quarv.exe", "quarv.exe", "24. Juni 2011"), true,
       false, site + "quarv.exe"},
      {"/empty", "", false, false, ""},
  };
  for (const tCase& c : cases) Server.Page(c.Path, c.Body);
  for (const tCase& c : cases) {
    std::string link;
    bool newRelease = false;
    EXPECT_EQ(Check(c.Path, link, newRelease), c.Found) << c.Path;
    // newRelease counts only when the page was found.
    if (c.Found) {
      EXPECT_EQ(newRelease, c.NewRelease) << c.Path;
    }
    EXPECT_EQ(link, c.Link) << c.Path;
  }
  // The request carries this User-Agent header.
  EXPECT_NE(Server.LastRequest().find("\r\nUser-Agent: GetHtml\r\n"), std::string::npos);
}

TEST_F(ReleaseCheck, RedirectsAreFollowedUpToALimit) {
  Server.Page("/page", Page("quarv.exe", "quarv.exe", "24. Juni 2011"));
  Server.On("/moved", [](tSocket s) {
    tLocalHttpServer::Respond(s, "302 Found", "Location: /page\r\n", "");
  });
  std::atomic<int> loops = 0;
  Server.On("/loop", [&loops](tSocket s) {
    ++loops;
    tLocalHttpServer::Respond(s, "302 Found", "Location: /loop\r\n", "");
  });
  Server.On("/tofile", [](tSocket s) {
    tLocalHttpServer::Respond(s, "302 Found", "Location: file:///etc/hostname\r\n", "");
  });
  std::string link;
  // Starting at true shows that GetHtml itself wrote the false.
  bool newRelease = true;
  EXPECT_TRUE(Check("/moved", link, newRelease));
  EXPECT_FALSE(newRelease);
  EXPECT_FALSE(Check("/loop", link, newRelease));
  // /loop redirects to itself, so the request count shows the cap: the first request plus
  // MaxRedirects followed ones, after which the check fails.
  EXPECT_EQ(loops, tHttpLimits{}.MaxRedirects + 1);
  std::string body;
  EXPECT_FALSE(Http.Get(Server.Url("/tofile"), body));  // a redirect leaves http(s) never
  EXPECT_EQ(body, "");
}

TEST_F(ReleaseCheck, FailuresFindNothing) {
  // A 500 reply whose body holds a valid page still finds nothing, so the status counts and not
  // only the body.
  Server.On("/error", [](tSocket s) {
    tLocalHttpServer::Respond(s, "500 Internal Server Error", "",
                              Page("quarv.exe", "quarv.exe", "24. Juni 2011"));
  });
  std::string link;
  bool newRelease = false;
  EXPECT_FALSE(Check("/missing", link, newRelease));  // 404
  EXPECT_FALSE(Check("/error", link, newRelease));
  // A port where nothing listens, so the connection is refused.
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(tLocalHttpServer::RefusedPort()) + "/downl1de.htm";
  EXPECT_FALSE(Check(Http, refused, link, newRelease));
  // After a failed fetch, link ends empty.
  EXPECT_EQ(link, "");
  std::string body = "x";
  EXPECT_FALSE(Http.Get("file:///etc/hostname", body));  // only http and https are fetched
  EXPECT_EQ(body, "");
  EXPECT_FALSE(Http.Get("not an address", body));
}

TEST_F(ReleaseCheck, AServerThatNeverAnswersEndsAtTheTimeout) {
  Server.On("/silent", Server.Silent());
  // A 200 ms transfer time-out against a server that never replies: Check must return false
  // instead of waiting on.
  tWebClient impatient({.TransferTimeout = std::chrono::milliseconds(200)});
  std::string link;
  bool newRelease = false;
  EXPECT_FALSE(Check(impatient, Server.Url("/silent"), link, newRelease));
}

// 50 MiB, many times the 1 MiB cap given below.
constexpr size_t kPageBytes = 50 << 20;

TEST_F(ReleaseCheck, ALargePageIsCutAtTheCap) {
  const std::string head = Page("quarv.exe", "quarv.exe", "24. Juni 2011");
  // Sends a Content-Length for the full size, then start, then blank filler in 64 KiB pieces until
  // that size is reached.
  auto large = [&](const std::string& start) {
    return [start](tSocket s) {
      tLocalHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kPageBytes) +
                                    "\r\n\r\n" + start);
      const std::string filler(1 << 16, ' ');
      for (size_t sent = start.size(); sent < kPageBytes; sent += filler.size())
        tLocalHttpServer::Send(s, filler);
    };
  };
  Server.On("/linkfirst", large(head));
  // The link sits just past the default MaxBodyBytes, so a client with the default cap never sees
  // it.
  Server.On("/linklate", large(std::string(tHttpLimits{}.MaxBodyBytes, ' ') + head));
  tWebClient capped({.TransferTimeout = std::chrono::seconds(10), .MaxBodyBytes = 1 << 20});
  std::string body;
  // The capped client returns success with exactly 1 MiB rather than failing on the cut.
  EXPECT_TRUE(capped.Get(Server.Url("/linkfirst"), body));
  EXPECT_EQ(body.size(), size_t{1} << 20);
  std::string link;
  bool newRelease = true;
  // The fixture client uses the default cap, which still covers a link at the start of the page.
  EXPECT_TRUE(Check("/linkfirst", link, newRelease));
  EXPECT_FALSE(newRelease);
  EXPECT_FALSE(Check("/linklate", link, newRelease));
}

TEST_F(ReleaseCheck, TheProxyOfTheEnvironmentIsUsed) {
  // The page is registered under the full default address, because with http_proxy pointing at the
  // local server the client asks the proxy for that absolute address.
  Server.Page("http://www.quarv.example/downl1de.htm",
              Page("quarv.exe", "quarv.exe", "24. Juni 2011"));
  Environment.Set("http_proxy", Server.Url("").c_str());
  // Unsetting no_proxy and the download-page variable makes DownloadPageUrl give the default
  // address, and nothing bypasses the proxy.
  for (const char* name : {"no_proxy", "NO_PROXY", kDownloadPageVariable})
    Environment.Set(name, nullptr);
  std::string link;
  bool newRelease = true;
  EXPECT_TRUE(Check(Http, DownloadPageUrl(), link, newRelease));
  EXPECT_FALSE(newRelease);
  EXPECT_EQ(link, std::string(kSiteBase) + "quarv.exe");
}

// The web-site label: the message and what is opened afterwards.
struct tClickCase {
  const char* Name;
  std::string Body;  // FILE stands for the program file's name
  bool Served;       // false: nothing listens at the address
  std::optional<tMsgResult> Answer;
  std::string Text;  // P stands for the program's name
  tMsgButtons Buttons;
  std::string Opened;  // empty: the web site
};
void PrintTo(const tClickCase& c, std::ostream* os) { *os << c.Name; }

class ReleaseCheckClick : public testing::TestWithParam<tClickCase> {};

TEST_P(ReleaseCheckClick, MessageAndOpenedAddress) {
  const tClickCase& c = GetParam();
  tLoopbackEnvironment environment;
  tLocalHttpServer server;
  const std::string file = ProgramName() + ".exe";
  std::string body = c.Body;
  // Replaces every FILE in the body with the program's name plus .exe.
  for (size_t at; (at = body.find("FILE")) != std::string::npos;) body.replace(at, 4, file);
  server.Page("/downl1de.htm", body);
  // Not served: a refused port, so the check fails the same way as without a network.
  const std::string url =
      c.Served ? server.Url("/downl1de.htm")
               : "http://127.0.0.1:" + std::to_string(tLocalHttpServer::RefusedPort()) + "/";
  environment.Set(kDownloadPageVariable, url.c_str());
  tWindows w({});
  // Only the YesNo cases queue an answer; an Ok box needs none.
  if (c.Answer) w.App.MessageBoxAnswers.push_back(*c.Answer);
  w.Param->Internet.Click();
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  const auto& box = w.App.MessageBoxes[0];
  const std::string& name = w.Param->MyName.Caption;
  EXPECT_EQ(box.Caption, name);
  // The expected text has one P, replaced with the name shown in the window's label.
  EXPECT_EQ(box.Text, std::string(c.Text).replace(c.Text.find('P'), 1, name));
  EXPECT_EQ(box.Buttons, c.Buttons);
  // Exactly one address is opened after the message: the web site, that is, the label's caption,
  // unless a Yes accepted a link. The file and javascript links fall back to the site.
  EXPECT_EQ(w.Fake.ShellOpened,
            std::set<std::string>{c.Opened.empty() ? w.Param->Internet.Caption : c.Opened});
  EXPECT_EQ(w.App.Cursor, tCursor::Default);
}

const char* kNewer = "There is a new release of P! Would you like to download it now?";

// A bare href is joined to kSiteBase before opening, and a date one day before the release date
// still counts as newer.
INSTANTIATE_TEST_SUITE_P(
    ReleaseCheck, ReleaseCheckClick,
    testing::Values(
        tClickCase{"latest",
                   Page("FILE", "FILE", "24. Juni 2011"),
                   true,
                   {},
                   "P is the latest release.",
                   tMsgButtons::Ok,
                   ""},
        tClickCase{"newer, Yes", Page("https://dl.example/q.exe", "FILE", "24. Juni 2012"), true,
                   tMsgResult::Yes, kNewer, tMsgButtons::YesNo, "https://dl.example/q.exe"},
        tClickCase{"newer, bare link, Yes", Page("FILE", "FILE", "23. Juni 2011"), true,
                   tMsgResult::Yes, kNewer, tMsgButtons::YesNo,
                   std::string(kSiteBase) + ProgramName() + ".exe"},
        tClickCase{"newer, No", Page("https://dl.example/q.exe", "FILE", "24. Juni 2012"), true,
                   tMsgResult::No, kNewer, tMsgButtons::YesNo, ""},
        tClickCase{"file link, Yes", Page("file:///etc/passwd", "FILE", "24. Juni 2012"), true,
                   tMsgResult::Yes, kNewer, tMsgButtons::YesNo, ""},
        tClickCase{"javascript link with a folder, Yes",
                   Page("javascript:location='//evil.example/'", "FILE", "24. Juni 2012"), true,
                   tMsgResult::Yes, kNewer, tMsgButtons::YesNo, ""},
        tClickCase{"no link",
                   Page("other.exe", "other.exe", "24. Juni 2011"),
                   true,
                   {},
                   "Could not check the release of P.",
                   tMsgButtons::Ok,
                   ""},
        tClickCase{"no network",
                   "",
                   false,
                   {},
                   "Could not check the release of P.",
                   tMsgButtons::Ok,
                   ""}));

// A server that takes the request and never answers: the windows stay alive while the check
// waits, and a Stop ends it without a message and without opening anything.
struct tStopCase {
  const char* Name;
  std::function<void(tWindows&)> Stop;
};
void PrintTo(const tStopCase& c, std::ostream* os) { *os << c.Name; }

class ReleaseCheckStop : public testing::TestWithParam<tStopCase> {};

TEST_P(ReleaseCheckStop, EndsTheCheckQuietly) {
  tLoopbackEnvironment environment;
  tLocalHttpServer server;
  server.On("/downl1de.htm", server.Silent());
  environment.Set(kDownloadPageVariable, server.Url("/downl1de.htm").c_str());
  // No transfer time-out to speak of: only the Stop can end the check.
  tWindows w({}, {}, {.TransferTimeout = std::chrono::hours(1)});
  std::set<std::string> captions;
  // Called while the check waits. Once the server has the request, the case's Stop runs, and the
  // captions collected here show that the button read Stop throughout.
  w.App.OnProcessMessages = [&] {
    captions.insert(w.Param->BtnStartStop.Caption);
    if (w.Param->Running && !server.LastRequest().empty()) GetParam().Stop(w);
  };
  w.Param->Internet.Click();
  EXPECT_EQ(captions, std::set<std::string>{"St&op"});
  EXPECT_TRUE(w.App.MessageBoxes.empty());
  EXPECT_TRUE(w.Fake.ShellOpened.empty());
  // After the Stop the window is back to idle: not running, the Start caption restored and the
  // default cursor.
  EXPECT_FALSE(w.Param->Running);
  EXPECT_EQ(w.Param->BtnStartStop.Caption, "Sta&rt");
  EXPECT_EQ(w.App.Cursor, tCursor::Default);
}

INSTANTIATE_TEST_SUITE_P(
    ReleaseCheck, ReleaseCheckStop,
    testing::Values(tStopCase{"Stop button", [](tWindows& w) { w.Param->BtnStartStop.Click(); }},
                    tStopCase{"parameter window closed",
                              [](tWindows& w) { w.Param->FormClose(); }}));

// SetRunning(true) marks another action as running. The click then shows a refusal box with the
// form's caption, fetches nothing and leaves that action running.
TEST_F(ReleaseCheck, AClickWhileAnotherActionRunsIsRefused) {
  Server.Page("/downl1de.htm", Page("quarv.exe", "quarv.exe", "24. Juni 2011"));
  Environment.Set(kDownloadPageVariable, Server.Url("/downl1de.htm").c_str());
  tWindows w({});
  w.Param->SetRunning(true);
  w.Param->Internet.Click();
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text, "another action still running");
  EXPECT_EQ(w.App.MessageBoxes[0].Caption, w.Param->Caption);
  EXPECT_EQ(Server.LastRequest(), "");  // nothing was fetched
  EXPECT_TRUE(w.Fake.ShellOpened.empty());
  EXPECT_TRUE(w.Param->Running);  // the other action's
}

// The mail link opens a mailto address with the subject added. The caption must hold no blank,
// since it goes into the address as it stands.
TEST(ContactLinks, MailOpensANewMessageWithTheSubject) {
  tWindows w({});
  w.Param->eMail.Click();
  EXPECT_EQ(w.Fake.ShellOpened,
            std::set<std::string>{"mailto:" + w.Param->eMail.Caption + "?subject=Quarv"});
  EXPECT_EQ(w.Param->eMail.Caption.find(' '), std::string::npos);
}

}  // namespace
}  // namespace quarv::test
