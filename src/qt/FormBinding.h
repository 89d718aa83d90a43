#pragma once
// Binds a top-level window to its core form: caption, position, size, state and
// visibility both ways; shows, minimises and restores it for the application. Positions
// are the frame's; sizes are the client area's, which the window system knows before the
// window is framed.
#include <QObject>
#include <QSize>
#include <functional>
#include <string>

#include "qt/QtApplication.h"
#include "ui/Controls.h"

class QWidget;

namespace quarv {

class tFormBinding : public QObject, public tSyncTarget {
 public:
  // The main window's minimise button minimises the application.
  tFormBinding(tQtApplication& app, tForm& form, QWidget& window);
  ~tFormBinding() override;

  tForm& Form;
  QWidget& Window;
  // The user closes the window (runs inside Forward).
  std::function<void()> OnClose;

  void Sync() override;
  // Shown in the form's window state and brought to the front.
  void Show();
  // The application is minimised or restored; the form's own state stays as it is.
  void MinimizeForApplication();
  // Shown minimised for an application that starts so, whether it was shown or not.
  void ShowMinimized();
  void RestoreForApplication();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct tShown {
    std::string Caption;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    tWindowState State = tWindowState::Normal;
  };
  void Apply();
  void ShowInState();
  void ReadBackGeometry();
  QSize FrameSize() const;
  // False unless the window was resized for a frame that appeared.
  bool FitFrame();
  void ResizeOuter();
  void WindowStateChanged();

  tQtApplication& App_;
  tShown Shown_;
  bool Applied_ = false;
  bool Applying_ = false;   // our own changes to the window raise its events
  QSize FramedSize_{0, 0};  // the frame that the window's size was last set for
  QSize SetClientSize_;     // the client size set then
};

}  // namespace quarv
