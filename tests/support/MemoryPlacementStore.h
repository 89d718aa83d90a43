/*
 * Keeps a tPlacementStore's keys in nested maps. OpenKey must come first: the reads and writes
 * work on the key it last opened, and at() throws std::out_of_range when none is open. Reachable
 * and ThrowOnWrite let tests make opens fail or writes throw, and the counters record how often
 * each call ran.
 */
#pragma once
// A placement store in memory that counts its reads and writes and can fail on demand.
#include <charconv>
#include <map>
#include <stdexcept>
#include <string>

#include "ui/PlacementStore.h"

namespace quarv {

class tMemoryPlacementStore : public tPlacementStore {
 public:
  // Key path (maker/program/window) → value name → stored text.
  std::map<std::string, std::map<std::string, std::string>> Keys;
  bool Reachable = true;
  bool ThrowOnWrite = false;
  int Opens = 0, Reads = 0, Writes = 0;

  bool OpenKey(const std::string& maker, const std::string& program,
               const std::string& window) override {
    ++Opens;
    // An unreachable store still counts the open, but it leaves the earlier key open and creates
    // nothing.
    if (!Reachable) return false;
    Open_ = maker + "/" + program + "/" + window;
    // Creates the key empty, so the later at() lookups on it succeed.
    Keys[Open_];
    return true;
  }
  bool ReadInteger(const std::string& name, int32_t& value) override {
    ++Reads;
    const auto& key = Keys.at(Open_);
    auto it = key.find(name);
    if (it == key.end()) return false;
    const std::string& text = it->second;
    int32_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Text that is not wholly a 32-bit integer, such as "12x" or "99999999999", reads as absent
    // and leaves value unchanged.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
  }
  bool WriteInteger(const std::string& name, int32_t value) override {
    ++Writes;
    // The write is counted before the throw, so Writes includes refused writes.
    if (ThrowOnWrite) throw std::runtime_error("write refused");
    Keys.at(Open_)[name] = std::to_string(value);
    return true;
  }
  bool ReadText(const std::string& name, std::string& value) override {
    ++Reads;
    const auto& key = Keys.at(Open_);
    const auto it = key.find(name);
    if (it == key.end()) return false;
    value = it->second;
    return true;
  }
  bool WriteText(const std::string& name, const std::string& value) override {
    ++Writes;
    if (ThrowOnWrite) throw std::runtime_error("write refused");
    Keys.at(Open_)[name] = value;
    return true;
  }
  bool CloseKey() override { return true; }

 private:
  std::string Open_;
};

}  // namespace quarv
