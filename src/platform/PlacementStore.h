#pragma once
// The per-user store in which the windows keep their placements (integer values) and the
// settings kept across starts, in a key named after the maker, the program and the window. A
// service of the system (the Registry on Windows), which a front end hands to the windows.
#include <cstdint>
#include <string>

namespace quarv {

class tPlacementStore {
 public:
  virtual ~tPlacementStore() = default;
  // Opens the key maker/program/window, creating what is missing; false when the store
  // cannot be reached. One key is open at a time.
  virtual bool OpenKey(const std::string& maker, const std::string& program,
                       const std::string& window) = 0;
  // False when the value is missing or not an integer.
  virtual bool ReadInteger(const std::string& name, int32_t& value) = 0;
  virtual bool WriteInteger(const std::string& name, int32_t value) = 0;
  // Text values: false when the value is missing.
  virtual bool ReadText(const std::string& name, std::string& value) = 0;
  virtual bool WriteText(const std::string& name, const std::string& value) = 0;
  // Closes the open key, committing what was written; false when that failed.
  virtual bool CloseKey() = 0;
};

}  // namespace quarv
