#include "qt/QtApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTableView>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "qt/Fonts.h"
#include "qt/FormBinding.h"
#include "qt/SettingsPlacementStore.h"
#include "zusatz/Paths.h"

namespace quarv {

namespace {

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Web and mail addresses open as they are; anything else is a file or folder.
QUrl UrlOf(const std::string& target) {
  const QString text = QString::fromStdString(target);
  for (const char* scheme : {"http:", "https:", "mailto:", "file:"})
    if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return QUrl(text);
  return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

}  // namespace

tQtApplication::tQtApplication()
    : Placements_(std::make_unique<tSettingsPlacementStore>()), GridFont_(quarv::GridFont()) {
  CharAdvance_ = QFontMetrics(GridFont_).horizontalAdvance(QLatin1Char('0'));
}

tQtApplication::~tQtApplication() { SetCursor(tCursor::Default); }

void tQtApplication::Forward(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    SyncAll();
    QMessageBox::critical(DialogParent(), QString::fromStdString(ProgramName()),
                          QString::fromUtf8(error.what()));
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
  for (tFormBinding* binding : Forms_) {
    if (binding->Window.isActiveWindow()) return &binding->Window;
    if (!visible && binding->Window.isVisible()) visible = &binding->Window;
  }
  return visible;
}

void tQtApplication::Quit(int exitCode) {
  Quitting_ = true;
  QCoreApplication::exit(exitCode);
}

void tQtApplication::ProcessMessages() {
  SyncAll();
  if (OnProcessMessages) OnProcessMessages();
  QCoreApplication::processEvents();
}

void tQtApplication::Minimize() {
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
  const bool wait = cursor == tCursor::HourGlass;
  if (wait == WaitCursor_) return;
  WaitCursor_ = wait;
  if (wait)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void tQtApplication::ShowForm(tForm& form) {
  if (Quitting_) return;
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
  switch (box.exec()) {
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

bool tQtApplication::FileDialog(std::string& fileName, bool save) {
  SyncAll();
  QFileDialog dialog(DialogParent());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    dialog.setNameFilters({"Text file (*.txt)", "Any file (*)"});
  }
  const QFileInfo start(QString::fromStdString(fileName));
  if (!fileName.empty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = dialog.selectedFiles().first().toStdString();
  return true;
}

bool tQtApplication::OpenDialog(std::string& fileName) { return FileDialog(fileName, false); }
bool tQtApplication::SaveDialog(std::string& fileName) { return FileDialog(fileName, true); }

bool tQtApplication::ShowModal(tForm& form) {
  tFormBinding* binding = FormOf(form);
  auto* dialog = binding ? qobject_cast<QDialog*>(&binding->Window) : nullptr;
  if (dialog == nullptr) return false;
  SyncAll();
  return dialog->exec() == QDialog::Accepted;
}

void tQtApplication::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool tQtApplication::ShellOpen(const std::string& target) {
  return QDesktopServices::openUrl(UrlOf(target));
}

int32_t tQtApplication::TextWidth(std::string_view text) {
  // The grid's font is monospaced: one measured advance serves every ASCII text.
  if (IsAscii(text)) return static_cast<int32_t>(text.size()) * CharAdvance_;
  return QFontMetrics(GridFont_).horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int32_t tQtApplication::GridClientWidth() { return Grid_ ? Grid_->viewport()->width() : 0; }

tScreenSize tQtApplication::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

}  // namespace quarv
