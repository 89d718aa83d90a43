/*
 * A front end that records what the windows ask for and replays scripted answers. Message boxes,
 * file dialogs and modal forms each take the front entry of their own queue, one per call. When a
 * queue is empty, fixed defaults answer instead.
 */
#include "ui/HeadlessApplication.h"

#include <utility>

#include "platform/FileSystem.h"
#include "util/Utf8.h"

namespace quarv {

void tHeadlessApplication::ProcessMessages() {
  // Lets tests count how often a walk polled.
  ++ProcessMessagesCount;
  if (OnProcessMessages) OnProcessMessages();
}

void tHeadlessApplication::Restore() {
  if (!Minimized_) return;
  Minimized_ = false;
  if (OnRestore) OnRestore();
}

tMsgResult tHeadlessApplication::MessageBox(const std::string& text, const std::string& caption,
                                            tMsgButtons buttons, tMsgIcon icon) {
  MessageBoxes.push_back({text, caption, buttons, icon});
  // The default is Ok for an Ok box and No for a Yes/No box.
  if (MessageBoxAnswers.empty())
    return buttons == tMsgButtons::Ok ? tMsgResult::Ok : tMsgResult::No;
  tMsgResult answer = MessageBoxAnswers.front();
  MessageBoxAnswers.pop_front();
  return answer;
}

bool tHeadlessApplication::Dialog(std::string& fileName) {
  ++DialogCount;
  // An empty queue cancels without consuming anything; a nullopt entry is consumed and cancels.
  if (DialogAnswers.empty() || !DialogAnswers.front()) {
    if (!DialogAnswers.empty()) DialogAnswers.pop_front();
    return false;
  }
  fileName = *DialogAnswers.front();
  DialogAnswers.pop_front();
  return true;
}

bool tHeadlessApplication::ShowModal(tForm& form) {
  // Clears a result left over from an earlier showing of the same form.
  form.ModalResult = tModalResult::None;
  if (!ModalActions.empty()) {
    // The action is taken off the queue before it runs, so it can queue more actions or open
    // another modal form, which takes the next one.
    const std::function<void(tForm&)> action = std::move(ModalActions.front());
    ModalActions.pop_front();
    action(form);
  }
  return form.ModalResult == tModalResult::Ok;
}

bool tHeadlessApplication::ShellOpen(const std::string& target) { return Fs_.ShellOpen(target); }

int32_t tHeadlessApplication::TextWidth(std::string_view text) {
  int32_t chars = 0;
  // UTF-8 continuation bytes are skipped, so each code point counts once: "é" is two bytes, one
  // character, 7 pixels with CharWidth 7.
  for (const char c : text) chars += !IsUtf8Continuation(c);
  return chars * CharWidth;
}

}  // namespace quarv
