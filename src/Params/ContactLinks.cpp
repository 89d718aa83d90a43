#include "Params/ParamForm.h"
#include "Params/ReleaseCheck.h"
#include "Params/ReleasePage.h"
#include "zusatz/Paths.h"

namespace quarv {

void TParamForm::eMailClick() {
  // No blanks around "?": mail programs would take them into the address or lose the subject.
  Env.App.ShellOpen("mailto:" + eMail.Caption + "?subject=Quarv");
}

void TParamForm::InternetClick() {
  Env.App.SetCursor(tCursor::HourGlass);
  std::string link = ProgramName() + ".exe";
  bool newRelease = false;
  const bool found = GetHtml(Env.Http, DownloadPageUrl(), link, kReleaseYear, kReleaseMonth,
                             kReleaseDay, newRelease);
  const std::string& name = MyName.Caption;
  auto tell = [&](const std::string& text, tMsgButtons buttons) {
    return Env.App.MessageBox(text, name, buttons, tMsgIcon::None);
  };
  bool download = false;
  if (!found)
    tell("Could not check the release of " + name + ".", tMsgButtons::Ok);
  else if (newRelease)
    download = tell("There is a new release of " + name + "! Would you like to download it now?",
                    tMsgButtons::YesNo) == tMsgResult::Yes;
  else
    tell(name + " is the latest release.", tMsgButtons::Ok);
  // A link from the page is opened only as a web address; anything else opens the site.
  Env.App.ShellOpen(download && IsWebAddress(link) ? link : Internet.Caption);
  Env.App.SetCursor(tCursor::Default);
}

}  // namespace quarv
