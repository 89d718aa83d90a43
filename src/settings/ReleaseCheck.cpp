#include "settings/ReleaseCheck.h"

#include <cstdlib>

#include "settings/ReleasePage.h"

namespace quarv {

std::string DownloadPageUrl() {
  const char* url = std::getenv(kDownloadPageVariable);
  return url && *url ? url : "http://www.quarv.example/downl1de.htm";
}

bool GetHtml(tHttpClient& http, const std::string& pageUrl, std::string& name, int year, int month,
             int day, bool& newRelease) {
  std::string body;
  http.Get(pageUrl, body);  // a failed fetch leaves the body empty, and nothing is found
  const tReleaseInfo info = CheckDownloadPage(body, name, kSiteBase, year, month, day);
  name = info.Link;
  newRelease = info.NewRelease;
  return info.Found;
}

}  // namespace quarv
