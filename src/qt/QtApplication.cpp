/*
 * Implements the core's application interface on Qt. Every widget event handler goes through
 * Forward. After each handler and each ProcessMessages, SyncAll has every registered target copy
 * core state into its widgets. Open windows are found through the tFormBinding list, which serves
 * showing forms, minimizing, restoring and choosing a dialog parent. The busy cursor is kept as at
 * most one entry on Qt's override stack, and modal boxes push an arrow over it while they wait.
 * TextWidth measures grid text with a cached per-character advance.
 */
#include "qt/QtApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTableView>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/ProgramName.h"
#include "qt/Fonts.h"
#include "qt/FormBinding.h"
#include "qt/MnemonicStyle.h"
#include "qt/SettingsPlacementStore.h"
#include "util/Addresses.h"
#include "util/Utf8.h"

namespace quarv {

namespace {

// Removes every copy of the item. If it is absent, nothing changes.
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The code point that starts at text[at]; at moves past it. A broken sequence gives its
// first byte alone.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  char32_t code = 0;
  const size_t length = DecodeUtf8(text, at, code);
  // The raw byte's value is returned as the code and at moves one byte, so the walk always
  // advances, even on bad input.
  if (length == 0) return static_cast<unsigned char>(text[at++]);
  at += length;
  return code;
}

// A modal box or dialog waits for the user: it shows the arrow even while the windows are
// busy. The override cursors form a stack, so a cursor change inside the dialog still
// leaves the right one afterwards.
class tArrowWhileModal {
 public:
  // Nothing is pushed when not busy, so the destructor pops only what this object pushed.
  explicit tArrowWhileModal(bool busy) : Busy_(busy) {
    if (Busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~tArrowWhileModal() {
    if (Busy_) QGuiApplication::restoreOverrideCursor();
  }
  tArrowWhileModal(const tArrowWhileModal&) = delete;
  tArrowWhileModal& operator=(const tArrowWhileModal&) = delete;

 private:
  const bool Busy_;
};

// The boxes show the program's own texts, which may hold names with "<": never rich text.
int ExecPlainBox(QMessageBox& box, bool busy) {
  // Plain text format makes Qt show "<" as is instead of reading it as markup.
  box.setTextFormat(Qt::PlainText);
  const tArrowWhileModal arrow(busy);
  return box.exec();
}

}  // namespace

tQtApplication::tQtApplication()
    : Placements_(std::make_unique<tSettingsPlacementStore>()), GridFont_(quarv::GridFont()) {
  UseMnemonicStyle();
  // All ASCII characters are measured once through '0'. TextWidth relies on the font being
  // monospaced.
  CharAdvance_ = QFontMetrics(GridFont_).horizontalAdvance(QLatin1Char('0'));
}

// Pops the busy cursor if it is still pushed, so the override stack is left as it was found.
tQtApplication::~tQtApplication() { SetCursor(tCursor::Default); }

// Only std::exception is caught. Other exception types leave through Forward without the final
// sync.
void tQtApplication::Forward(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // The windows are synced before the box opens, so the box stands over the state the handler
    // left behind.
    SyncAll();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(ProgramName()),
                    QString::fromUtf8(error.what()), QMessageBox::Ok, DialogParent());
    ExecPlainBox(box, WaitCursor_);
  }
  SyncAll();
}

void tQtApplication::SyncAll() {
  // A target may add or remove others while it syncs (a window opening or closing).
  const std::vector<tSyncTarget*> targets = Targets_;
  for (tSyncTarget* target : targets)
    if (std::find(Targets_.begin(), Targets_.end(), target) != Targets_.end()) target->Sync();
}

void tQtApplication::AddSyncTarget(tSyncTarget* target) { Targets_.push_back(target); }
void tQtApplication::RemoveSyncTarget(tSyncTarget* target) { Erase(Targets_, target); }
void tQtApplication::AddForm(tFormBinding* form) { Forms_.push_back(form); }
void tQtApplication::RemoveForm(tFormBinding* form) { Erase(Forms_, form); }

tFormBinding* tQtApplication::FormOf(const tForm& form) const {
  for (tFormBinding* binding : Forms_)
    if (&binding->Form == &form) return binding;
  return nullptr;
}

QWidget* tQtApplication::DialogParent() const {
  QWidget* visible = nullptr;
  // The active window wins. Otherwise the first visible window in registration order is used, and
  // with none visible the result is null and dialogs have no parent.
  for (tFormBinding* binding : Forms_) {
    if (binding->Window.isActiveWindow()) return &binding->Window;
    if (!visible && binding->Window.isVisible()) visible = &binding->Window;
  }
  return visible;
}

void tQtApplication::Quit(int exitCode) {
  // ShowForm checks this flag, so no form is shown again while the loop winds down.
  Quitting_ = true;
  QCoreApplication::exit(exitCode);
}

void tQtApplication::ProcessMessages() {
  SyncAll();
  if (OnProcessMessages) OnProcessMessages();
  // The sync and the hook run before pending events, so those events see current widgets.
  QCoreApplication::processEvents();
}

void tQtApplication::Minimize() {
  // Repeated calls do nothing until Restore, so each window is minimized once.
  if (Minimized_) return;
  Minimized_ = true;
  for (tFormBinding* binding : Forms_) binding->MinimizeForApplication();
}

void tQtApplication::Restore() {
  if (!Minimized_) return;
  Minimized_ = false;
  for (tFormBinding* binding : Forms_) binding->RestoreForApplication();
  if (OnRestore) OnRestore();
}

void tQtApplication::SetCursor(tCursor cursor) {
  // Only HourGlass counts as busy. Every other cursor restores the default.
  const bool wait = cursor == tCursor::HourGlass;
  // A push or pop happens only on a change, so the stack never holds more than one busy entry from
  // here.
  if (wait == WaitCursor_) return;
  WaitCursor_ = wait;
  if (wait)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void tQtApplication::ShowForm(tForm& form) {
  if (Quitting_) return;
  // A form with no binding is ignored.
  if (tFormBinding* binding = FormOf(form)) binding->Show();
}

tMsgResult tQtApplication::MessageBox(const std::string& text, const std::string& caption,
                                      tMsgButtons buttons, tMsgIcon icon) {
  SyncAll();
  QMessageBox box(
      icon == tMsgIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
      QString::fromStdString(caption), QString::fromStdString(text),
      buttons == tMsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
      DialogParent());
  // Any other result, such as closing a box without an Ok or Cancel button, maps to Cancel.
  switch (ExecPlainBox(box, WaitCursor_)) {
    case QMessageBox::Ok:
      return tMsgResult::Ok;
    case QMessageBox::Yes:
      return tMsgResult::Yes;
    case QMessageBox::No:
      return tMsgResult::No;
    default:
      return tMsgResult::Cancel;
  }
}

bool tQtApplication::FileDialog(std::string& fileName, bool save, const QString& suffix,
                                const QStringList& filters) {
  SyncAll();
  QFileDialog dialog(DialogParent());
  // The Qt dialog is used instead of the platform one.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
  }
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  const QFileInfo start(QString::fromStdString(fileName));
  // An empty name leaves the dialog's own start directory. Otherwise the dialog opens in the
  // file's directory with the file preselected.
  if (!fileName.empty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  const tArrowWhileModal arrow(WaitCursor_);
  // On cancel, fileName is left unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = dialog.selectedFiles().first().toStdString();
  return true;
}

// A path pattern may name no file yet: no filter.
bool tQtApplication::OpenDialog(std::string& fileName) {
  // An empty filter list skips setNameFilters, and an open dialog sets no default suffix.
  return FileDialog(fileName, false, {}, {});
}
bool tQtApplication::SaveDialog(std::string& fileName) { return FileDialog(fileName, true); }
bool tQtApplication::SavePngDialog(std::string& fileName) {
  return FileDialog(fileName, true, "png", {"PNG image (*.png)", "Any file (*)"});
}
bool tQtApplication::OpenReportDialog(std::string& fileName) {
  return FileDialog(fileName, false, {}, {"Report (*.txt)", "Any file (*)"});
}

bool tQtApplication::ShowModal(tForm& form) {
  tFormBinding* binding = FormOf(form);
  auto* dialog = binding ? qobject_cast<QDialog*>(&binding->Window) : nullptr;
  if (dialog == nullptr) return false;
  // The result is reset first, so an Ok left over from an earlier showing does not count.
  form.ModalResult = tModalResult::None;
  SyncAll();
  const tArrowWhileModal arrow(WaitCursor_);
  dialog->exec();
  // Returns true only when the form set Ok before closing. A window that is not a QDialog returns
  // false without being shown.
  return form.ModalResult == tModalResult::Ok;
}

void tQtApplication::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool tQtApplication::ShellOpen(const std::string& target) {
  // The address is checked before the desktop is asked to open it.
  if (!IsOpenableAddress(target)) return false;
  // fromEncoded takes the text as an already encoded URL.
  return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(target)));
}

// The grid's font is monospaced: ASCII characters all have the advance measured once; any
// other character (a wide one from a fallback font, a combining mark) is measured once and
// remembered. Shaping every text instead would cost more than the walk that lists it.
int32_t tQtApplication::TextWidth(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  int32_t width = 0;
  for (size_t at = 0; at < text.size();) {
    // Near the end of the text fewer than eight bytes remain. eight then keeps every high bit set,
    // and the byte-wise branches handle the tail.
    uint64_t eight = kHighBits;
    if (at + 8 <= text.size()) std::memcpy(&eight, text.data() + at, 8);
    // Example: for "abcdefghij", bytes 0 to 7 add 8 advances. At 8, fewer than eight bytes remain,
    // so the two tail bytes add one advance each, for 10 in total.
    if ((eight & kHighBits) == 0) {  // eight ASCII characters
      width += 8 * CharAdvance_;
      at += 8;
    } else if (static_cast<unsigned char>(text[at]) < 0x80) {
      width += CharAdvance_;
      ++at;
    } else {
      const char32_t code = NextCodePoint(text, at);
      auto known = Advances_.find(code);
      if (known == Advances_.end()) {
        // Each non-ASCII code point is measured once and cached in Advances_ for later calls.
        const int advance = QFontMetrics(GridFont_).horizontalAdvance(QString::fromUcs4(&code, 1));
        known = Advances_.emplace(code, advance).first;
      }
      width += known->second;
    }
  }
  return width;
}

// Both grid queries return 0 until SetGrid has been called.
int32_t tQtApplication::GridClientWidth() { return Grid_ ? Grid_->viewport()->width() : 0; }

int32_t tQtApplication::GridRowPitch() {
  return Grid_ ? Grid_->verticalHeader()->defaultSectionSize() : 0;
}

tScreenSize tQtApplication::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, both queries return a default-constructed value.
  if (screen == nullptr) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

tWorkArea tQtApplication::WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  // availableGeometry leaves out the screen areas that the window system reserves.
  const QRect area = screen->availableGeometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

}  // namespace quarv
