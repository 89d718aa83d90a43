#pragma once
// The placement store in the current user's part of the Registry:
// HKEY_CURRENT_USER\Software\<maker>\<program>\<window>, integers as REG_DWORD values and texts
// as REG_SZ values.
#include "platform/PlacementStore.h"

struct HKEY__;

namespace quarv {

class tRegistryPlacementStore : public tPlacementStore {
 public:
  tRegistryPlacementStore() = default;
  ~tRegistryPlacementStore() override { CloseKey(); }
  tRegistryPlacementStore(const tRegistryPlacementStore&) = delete;
  tRegistryPlacementStore& operator=(const tRegistryPlacementStore&) = delete;

  bool OpenKey(const std::string& maker, const std::string& program,
               const std::string& window) override;
  bool ReadInteger(const std::string& name, int32_t& value) override;
  bool WriteInteger(const std::string& name, int32_t value) override;
  bool ReadText(const std::string& name, std::string& value) override;
  bool WriteText(const std::string& name, const std::string& value) override;
  bool CloseKey() override;

 private:
  HKEY__* Key_ = nullptr;
};

}  // namespace quarv
