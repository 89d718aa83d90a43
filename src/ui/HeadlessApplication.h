#pragma once
// The front end without a window system: tests drive the windows through it, and batch
// mode runs on it when there is no display.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Application.h"

namespace quarv {

class tFileSystem;

class tHeadlessApplication : public tApplication {
 public:
  explicit tHeadlessApplication(tFileSystem& fs) : Fs_(fs) {}

  // Runs inside every ProcessMessages call (a test's Stop in the middle of a walk).
  std::function<void()> OnProcessMessages;
  // 0 processes messages at every poll, so tests can act at any entry.
  std::chrono::milliseconds Interval{0};

  struct tMessageBoxCall {
    std::string Text, Caption;
    tMsgButtons Buttons;
    tMsgIcon Icon;
  };
  std::vector<tMessageBoxCall> MessageBoxes;
  std::deque<tMsgResult> MessageBoxAnswers;              // default: Ok, or No for Yes/No
  std::deque<std::optional<std::string>> DialogAnswers;  // nullopt cancels
  // What the user does in each modal form shown: clicks, keys. A form the action leaves
  // open, and one without an action, is closed without OK.
  std::deque<std::function<void(tForm&)>> ModalActions;
  int DialogCount = 0;
  std::string Clipboard;
  tCursor Cursor = tCursor::Default;
  std::optional<int> QuitCode;
  int32_t ClientWidth = 600;
  int32_t RowPitch = 19;  // as the Qt view draws them
  int32_t CharWidth = 7;
  tPlacementStore* Placements = nullptr;
  tScreenSize Screen{1920, 1080};
  tWorkArea Work{0, 0, 1920, 1080};
  int ProcessMessagesCount = 0;
  std::vector<std::string> Notices;

  void ProcessMessages() override;
  bool HandlesMessages() const override { return static_cast<bool>(OnProcessMessages); }
  std::chrono::milliseconds MessageInterval() const override { return Interval; }
  void Minimize() override { Minimized_ = true; }
  void Restore() override;
  bool Minimized() const override { return Minimized_; }
  void SetCursor(tCursor cursor) override { Cursor = cursor; }
  void PostQuit(int exitCode) override { QuitCode = exitCode; }
  void ShowForm(tForm& form) override { form.Visible = true; }
  tMsgResult MessageBox(const std::string& text, const std::string& caption, tMsgButtons buttons,
                        tMsgIcon icon) override;
  bool OpenDialog(std::string& fileName) override { return Dialog(fileName); }
  bool SaveDialog(std::string& fileName) override { return Dialog(fileName); }
  bool ShowModal(tForm& form) override;
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  bool ShellOpen(const std::string& target) override;
  int32_t TextWidth(std::string_view text) override;
  int32_t GridClientWidth() override { return ClientWidth; }
  int32_t GridRowPitch() override { return RowPitch; }
  tPlacementStore* PlacementStore() override { return Placements; }
  tScreenSize ScreenSize() override { return Screen; }
  tWorkArea WorkArea() override { return Work; }
  void Notice(const std::string& text) override { Notices.push_back(text); }

 private:
  bool Dialog(std::string& fileName);
  tFileSystem& Fs_;
  bool Minimized_ = false;
};

}  // namespace quarv
