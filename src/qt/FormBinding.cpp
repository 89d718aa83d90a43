#include "qt/FormBinding.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>

#include "ui/WindowStates.h"

namespace quarv {

namespace {

tWindowState StateOf(const QWidget& window) {
  if (window.isMinimized()) return tWindowState::Minimized;
  if (window.isMaximized()) return tWindowState::Maximized;
  return tWindowState::Normal;
}

}  // namespace

tFormBinding::tFormBinding(tQtApplication& app, tForm& form, QWidget& window)
    : Form(form), Window(window), App_(app) {
  Window.installEventFilter(this);
  Apply();
  App_.AddSyncTarget(this);
  App_.AddForm(this);
}

tFormBinding::~tFormBinding() {
  App_.RemoveForm(this);
  App_.RemoveSyncTarget(this);
}

void tFormBinding::Sync() {
  Apply();
  // A modal form closes as soon as a handler has set its result.
  auto* dialog = qobject_cast<QDialog*>(&Window);
  if (dialog && dialog->isVisible() && Form.ModalResult != tModalResult::None)
    dialog->done(Form.ModalResult == tModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void tFormBinding::Apply() {
  const QScopedValueRollback<bool> applying(Applying_, true);
  const bool first = !Applied_;
  Applied_ = true;
  if (first || Form.Caption != Shown_.Caption) {
    Window.setWindowTitle(QString::fromStdString(Form.Caption));
    Shown_.Caption = Form.Caption;
  }
  if (first || Form.Left != Shown_.Left || Form.Top != Shown_.Top) {
    Window.move(Form.Left, Form.Top);
    Shown_.Left = Form.Left;
    Shown_.Top = Form.Top;
  }
  if (Form.Resizable && (first || Form.Width != Shown_.Width || Form.Height != Shown_.Height)) {
    ResizeOuter();
    Shown_.Width = Form.Width;
    Shown_.Height = Form.Height;
  }
  if (Form.WindowState != Shown_.State) {
    Shown_.State = Form.WindowState;
    if (Window.isVisible()) ShowInState();
  }
}

void tFormBinding::ShowInState() {
  switch (Form.WindowState) {
    case tWindowState::Minimized:
      Window.showMinimized();
      break;
    case tWindowState::Maximized:
      Window.showMaximized();
      break;
    default:
      Window.showNormal();
  }
}

void tFormBinding::Show() {
  Apply();
  {
    const QScopedValueRollback<bool> applying(Applying_, true);
    ShowInState();
    Window.raise();
    Window.activateWindow();
  }
  FitFrame();
}

void tFormBinding::MinimizeForApplication() {
  if (!Window.isVisible() || Window.isMinimized()) return;
  const QScopedValueRollback<bool> applying(Applying_, true);
  Window.showMinimized();
}

void tFormBinding::ShowMinimized() {
  const QScopedValueRollback<bool> applying(Applying_, true);
  Window.showMinimized();
}

void tFormBinding::RestoreForApplication() {
  if (!Window.isVisible() || !Window.isMinimized()) return;
  const QScopedValueRollback<bool> applying(Applying_, true);
  ShowInState();
}

// The form's size is the window's outer size, frame included, as the placement store keeps
// it: a window stored at the screen's full height then fits on the screen again.
QSize tFormBinding::FrameSize() const { return Window.frameGeometry().size() - Window.size(); }

void tFormBinding::ResizeOuter() {
  const QSize frame = FrameSize();
  FramedSize_ = frame;
  SetClientSize_ =
      QSize(std::max(1, Form.Width - frame.width()), std::max(1, Form.Height - frame.height()));
  Window.resize(SetClientSize_);
}

// The window manager adds its frame only once the window is shown: a size set before then is
// made the outer one again, unless the user has resized the window meanwhile.
bool tFormBinding::FitFrame() {
  if (!Form.Resizable || FrameSize() == FramedSize_) return false;
  if (Window.size() != SetClientSize_) {
    FramedSize_ = FrameSize();
    return false;
  }
  const QScopedValueRollback<bool> applying(Applying_, true);
  ResizeOuter();
  return true;
}

void tFormBinding::ReadBackGeometry() {
  if (Applying_ || StateOf(Window) != tWindowState::Normal) return;
  if (FitFrame()) return;
  Form.Left = Shown_.Left = Window.x();
  Form.Top = Shown_.Top = Window.y();
  const QSize outer = Window.frameGeometry().size();
  Form.Width = Shown_.Width = outer.width();
  Form.Height = Shown_.Height = outer.height();
}

void tFormBinding::WindowStateChanged() {
  if (Applying_) return;
  const tWindowState state = StateOf(Window);
  // Forward syncs every window afterwards: a restored one shows what it missed meanwhile.
  App_.Forward([&] {
    if (!quarv::WindowStateChanged(App_, Form, state)) return;
    Shown_.State = state;
    ReadBackGeometry();
  });
}

bool tFormBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &Window) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      ReadBackGeometry();
      break;
    case QEvent::WindowStateChange:
      WindowStateChanged();
      break;
    case QEvent::Show:
      Form.Visible = true;
      break;
    case QEvent::Hide:
      if (!Window.isMinimized()) Form.Visible = false;
      break;
    case QEvent::Close:
      if (OnClose) App_.Forward(OnClose);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace quarv
