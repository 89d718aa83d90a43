#include "platform/HelperThreadHttpClient.h"
#include "platform/ProgramName.h"
#include "settings/ParamForm.h"
#include "settings/ReleaseCheck.h"
#include "settings/ReleasePage.h"
#include "util/Addresses.h"

namespace quarv {

namespace {

// The check is busy like any long action: the Start/Stop commands read "St&op" and clear
// Running, as closing the parameter window does.
void SetChecking(TParamForm& form, bool checking) {
  form.Running = checking;
  if (tOutputMirror* out = form.Mirror()) out->SetIdle(!checking);
  form.Env.App.SetCursor(checking ? tCursor::HourGlass : tCursor::Default);
}

// The check's message, and the page or the site opened after it.
void TellRelease(TParamForm& form, bool found, bool newRelease, const std::string& link) {
  const std::string& name = form.MyName.Caption;
  auto tell = [&](const std::string& text, tMsgButtons buttons) {
    return form.Env.App.MessageBox(text, name, buttons, tMsgIcon::None);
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
  form.Env.App.ShellOpen(download && IsWebAddress(link) ? link : form.Internet.Caption);
}

}  // namespace

void TParamForm::eMailClick() {
  // No blanks around "?": mail programs would take them into the address or lose the subject.
  Env.App.ShellOpen("mailto:" + eMail.Caption + "?subject=Quarv");
}

void TParamForm::InternetClick() {
  if (Running) {
    Env.App.MessageBox("another action still running", Caption, tMsgButtons::Ok, tMsgIcon::None);
    return;
  }
  SetChecking(*this, true);
  // A server may keep the page back for the whole transfer time: the windows stay alive
  // meanwhile, and a Stop breaks the check off without a word.
  tHelperThreadHttpClient http(Env.Http, [this] {
    Env.App.ProcessMessages();
    return Running;
  });
  std::string link = ProgramName() + ".exe";
  bool newRelease = false;
  const bool found =
      GetHtml(http, DownloadPageUrl(), link, kReleaseYear, kReleaseMonth, kReleaseDay, newRelease);
  if (Running) TellRelease(*this, found, newRelease, link);
  SetChecking(*this, false);
}

}  // namespace quarv
