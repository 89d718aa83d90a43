#pragma once
// The Qt front end of the window-system seam. Every widget event that reaches the core
// goes through Forward, which afterwards shows every state the handler set; the same
// happens at each ProcessMessages, so nothing has to poll.
#include <QFont>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/Application.h"

class QTableView;
class QWidget;

namespace quarv {

// Something that mirrors core state into widgets.
class tSyncTarget {
 public:
  virtual ~tSyncTarget() = default;
  // Core to widgets; cheap when nothing changed.
  virtual void Sync() = 0;
};

class tFormBinding;

class tQtApplication : public QObject, public tApplication {
  Q_OBJECT

 public:
  tQtApplication();
  ~tQtApplication() override;

  // Runs a core handler for a widget event, then shows the states it set. An error that
  // escapes the handler is shown in a message box, and the program goes on.
  void Forward(const std::function<void()>& handler);
  void SyncAll();
  void AddSyncTarget(tSyncTarget* target);
  void RemoveSyncTarget(tSyncTarget* target);
  void AddForm(tFormBinding* form);
  void RemoveForm(tFormBinding* form);
  // The grid whose client width the core asks for.
  void SetGrid(QTableView* grid) { Grid_ = grid; }
  const QFont& GridFont() const { return GridFont_; }
  // Ends the message loop with the code and keeps windows from being shown again.
  void Quit(int exitCode);
  bool Quitting() const { return Quitting_; }
  // Runs inside every ProcessMessages (benchmarks and tests).
  std::function<void()> OnProcessMessages;
  // Long loops process messages at most this often (0: at every poll).
  std::chrono::milliseconds Interval{15};

  void ProcessMessages() override;
  std::chrono::milliseconds MessageInterval() const override { return Interval; }
  void Minimize() override;
  void Restore() override;
  bool Minimized() const override { return Minimized_; }
  void SetCursor(tCursor cursor) override;
  void PostQuit(int exitCode) override { Quit(exitCode); }
  void ShowForm(tForm& form) override;
  tMsgResult MessageBox(const std::string& text, const std::string& caption, tMsgButtons buttons,
                        tMsgIcon icon) override;
  bool OpenDialog(std::string& fileName) override;
  bool SaveDialog(std::string& fileName) override;
  bool SavePngDialog(std::string& fileName) override;
  bool OpenReportDialog(std::string& fileName) override;
  bool ShowModal(tForm& form) override;
  void SetClipboardText(const std::string& text) override;
  bool ShellOpen(const std::string& target) override;
  int32_t TextWidth(std::string_view text) override;
  int32_t GridClientWidth() override;
  int32_t GridRowPitch() override;
  tPlacementStore* PlacementStore() override { return Placements_.get(); }
  tScreenSize ScreenSize() override;
  tWorkArea WorkArea() override;

 private:
  tFormBinding* FormOf(const tForm& form) const;
  // The window that owns dialogs: the active one of ours, else none.
  QWidget* DialogParent() const;
  bool FileDialog(std::string& fileName, bool save, const QString& suffix = "txt",
                  const QStringList& filters = {"Text file (*.txt)", "Any file (*)"});

  std::vector<tSyncTarget*> Targets_;
  std::vector<tFormBinding*> Forms_;
  std::unique_ptr<tPlacementStore> Placements_;
  QTableView* Grid_ = nullptr;
  QFont GridFont_;
  int32_t CharAdvance_ = 0;
  std::unordered_map<char32_t, int32_t> Advances_;
  bool Minimized_ = false;
  bool WaitCursor_ = false;
  bool Quitting_ = false;
};

}  // namespace quarv
