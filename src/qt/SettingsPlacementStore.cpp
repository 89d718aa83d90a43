/*
 * Stores window placement values through QSettings, in a group named after the window. OpenKey
 * must come first, because every other call uses the QSettings object it creates, and CloseKey
 * destroys that object. Writes always report success. A failed write shows up only as the result
 * of CloseKey.
 */
#include "qt/SettingsPlacementStore.h"

#include <QVariant>

namespace quarv {

bool tSettingsPlacementStore::OpenKey(const std::string& maker, const std::string& program,
                                      const std::string& window) {
  // A second OpenKey replaces any earlier object without closing its group.
  Settings_ =
      std::make_unique<QSettings>(QString::fromStdString(maker), QString::fromStdString(program));
  if (Settings_->status() != QSettings::NoError) return false;
  Settings_->beginGroup(QString::fromStdString(window));
  return true;
}

bool tSettingsPlacementStore::ReadInteger(const std::string& name, int32_t& value) {
  // As text, so that a number beyond 32 bits is refused rather than cut.
  const QString stored = Settings_->value(QString::fromStdString(name)).toString();
  bool ok = false;
  // A missing key reads as empty text, so toInt fails and value is left unchanged.
  const int read = stored.toInt(&ok);
  if (ok) value = read;
  return ok;
}

bool tSettingsPlacementStore::WriteInteger(const std::string& name, int32_t value) {
  Settings_->setValue(QString::fromStdString(name), value);
  return true;
}

bool tSettingsPlacementStore::ReadText(const std::string& name, std::string& value) {
  const QVariant stored = Settings_->value(QString::fromStdString(name));
  // Only a missing key fails. Any stored value is converted to text.
  if (!stored.isValid()) return false;
  value = stored.toString().toStdString();
  return true;
}

bool tSettingsPlacementStore::WriteText(const std::string& name, const std::string& value) {
  Settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
  return true;
}

bool tSettingsPlacementStore::CloseKey() {
  Settings_->endGroup();
  // The sync runs before the status is read, so the result covers the writes made since OpenKey.
  Settings_->sync();
  const bool ok = Settings_->status() == QSettings::NoError;
  Settings_.reset();
  return ok;
}

}  // namespace quarv
