#pragma once
// What the parameter window asks of the output window: that its menus mirror the settings,
// and the few commands the parameter window starts there. The output window implements it
// and is reachable through it only while it exists and is ready.
#include <cstdint>
#include <string>

namespace quarv {

// The output window's menu items that mirror a setting of the parameter window.
enum class tMirroredItem : uint8_t {
  ShowBytes,
  ShowKBytes,
  ShowFiles,
  ShowModifiedTime,
  ShowCreationTime,
  ShowAccessTime,
  ShowAttributes,
  SumAllDirs,
  WriteTo,
  NoHeader,
  Case,
  NoSorting,
  LinksOnce,
  DiskUsage,
  OneFileSystem,
  ExcludeCaches,
  KernelFileSystems,
};

class tOutputMirror {
 public:
  virtual void CheckItem(tMirroredItem item, bool checked) = 0;
  virtual void EnableItem(tMirroredItem item, bool enabled) = 0;
  // The Sorting menu item of a sort item text; nothing for a text without one.
  virtual void CheckSortItem(const std::string& sortText, bool checked) = 0;
  virtual void EnableSortItem(const std::string& sortText, bool enabled) = 0;
  virtual void SyncDetailsMenu() = 0;
  virtual void ResetListing() = 0;
  virtual void SyncSortMenu() = 0;
  virtual void SetIdle(bool idle) = 0;
  virtual void WriteReport() = 0;
  virtual void ToggleRun() = 0;
  // The window is closing: threads reading ahead of a run leave off at once.
  virtual void StopReadingAhead() = 0;

 protected:
  ~tOutputMirror() = default;
};

}  // namespace quarv
