#pragma once
// The release check behind the web-site label: fetches the maker's download page and
// compares the release date printed beside the program file's link with our own.
#include <string>

#include "platform/HttpClient.h"

namespace quarv {

// Our own release: June 24th 2011.
inline constexpr int kReleaseYear = 2011, kReleaseMonth = 6, kReleaseDay = 24;
// The web site, put in front of a download link that holds no "/".
inline constexpr const char* kSiteBase = "http://www.quarv.example/";
// Tests point the release check at a local server through this variable.
inline constexpr const char* kDownloadPageVariable = "QUARV_DOWNLOAD_PAGE";

// The download page: the variable's value when it is set and not empty, else
// http://www.quarv.example/downl1de.htm.
std::string DownloadPageUrl();

// Fetches pageUrl and looks for the link whose text is name (any case). Returns whether a
// release date was found; name receives the link (empty when none was seen), newRelease
// whether the page's date differs from year, month and day.
bool GetHtml(tHttpClient& http, const std::string& pageUrl, std::string& name, int year, int month,
             int day, bool& newRelease);

}  // namespace quarv
