#pragma once
// The placement store on QSettings: organisation "Tovana", application the program's
// name, one group per window (on Linux ~/.config/Tovana/<program>.conf).
#include <QSettings>
#include <memory>

#include "ui/PlacementStore.h"

namespace quarv {

class tSettingsPlacementStore : public tPlacementStore {
 public:
  bool OpenKey(const std::string& maker, const std::string& program,
               const std::string& window) override;
  bool ReadInteger(const std::string& name, int32_t& value) override;
  bool WriteInteger(const std::string& name, int32_t value) override;
  bool ReadText(const std::string& name, std::string& value) override;
  bool WriteText(const std::string& name, const std::string& value) override;
  bool CloseKey() override;

 private:
  std::unique_ptr<QSettings> Settings_;
};

}  // namespace quarv
