#pragma once
// A file written as a whole. Its bytes go to a new file beside the name (".name.quarv-XXXXXX"),
// which takes the name's place on Commit only: until then, and after any failure, the name
// keeps the file it had. A link is followed as an open would follow it: the file it leads to
// is replaced and the link stays. The new file keeps the replaced one's permission bits (and
// owner and group, where allowed); a new name gets what a plain create gives.
//
// Where no file may take the name's place, the bytes go straight to it, as before: standard
// output ("-"), a device, FIFO or terminal, a file that is also the program's standard output
// or error, and a writable file in a folder that takes no new files (or, with the sticky bit,
// lets no one else replace it).
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileWriter.h"

namespace quarv {

struct tReplacement;

class tReplacingFile {
 public:
  // nullptr with error set when the name cannot be written.
  static std::unique_ptr<tReplacingFile> Open(const std::string& name, int& error);
  // Whether Open would succeed; opens no stream (a FIFO would wait for its reader) and
  // leaves nothing behind.
  static bool CanOpen(const std::string& name, int& error);
  // A new file not yet committed is removed.
  ~tReplacingFile();
  tReplacingFile(const tReplacingFile&) = delete;
  tReplacingFile& operator=(const tReplacingFile&) = delete;

  // True while the bytes go to a new file, so that dropping it leaves the name as it was.
  bool Replaces() const { return !NewName_.empty(); }
  // False once a write has failed; later writes are dropped.
  bool Write(std::string_view bytes) { return Out_->Write(bytes); }
  // Puts the new file in the name's place, or closes the stream; false when anything failed.
  bool Commit();
  // The system's error code of the first failure, 0 while there was none.
  int Error() const { return Error_ != 0 ? Error_ : Out_->Error(); }

 private:
  tReplacingFile() = default;
  // Creates the new file beside the one to replace. False with error 0 where that file is to
  // be written straight instead.
  bool Stage(const tReplacement& target, int& error);
  // Closes, and removes the new file unless it took the name's place.
  void Discard();
  // The new file is gone or in place: nothing is left to remove.
  void Settle();
  int Folder_ = -1;  // the folder of the new file and of the name it takes
  std::string NewName_, Name_;
  std::unique_ptr<tFileWriter> Out_;
  int Error_ = 0;
};

// Removes the new file of the replacement in progress, if any; safe in a signal handler, so
// that a program ended by a signal leaves none behind.
void RemoveUnfinishedReplacement();

}  // namespace quarv
