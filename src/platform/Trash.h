#pragma once
// The desktop's trash, which Move to trash takes entries into through the folder that holds
// each (tFolder::MoveToTrash), so that the desktop lists them there and can put them back.
#include <ctime>
#include <memory>

namespace quarv {

class tTrash {
 public:
  // Where the trash lies and how it dates what moves in, in the platform's own terms.
  struct tSettings;

  // The trash of the user running the program, as the environment names it now; entries
  // moved into it are dated now (local time).
  static tTrash OfUser(std::time_t now);
  explicit tTrash(const tSettings& settings);
  ~tTrash();
  tTrash(const tTrash&) = delete;
  tTrash& operator=(const tTrash&) = delete;

  const tSettings& Settings() const { return *Settings_; }

 private:
  std::unique_ptr<const tSettings> Settings_;
};

}  // namespace quarv
