// Entries go into the Recycle Bin through the shell (SHFileOperationW), by the path that
// leads to them now: the entry is checked through a handle of its own, which holds it while
// the shell moves it.
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <string_view>

#include "platform/ErrorCodes.h"
#include "platform/PlatformPaths.h"
#include "platform/windows/EntryHandle.h"
#include "platform/windows/TrashMove.h"
#include "platform/windows/TrashSettings.h"
#include "platform/windows/WideText.h"

namespace quarv {

namespace {

// Without a question or a window. FOF_WANTNUKEWARNING: an entry the shell cannot recycle is
// deleted for good only when the user says so (without it, silently); FOF_NO_CONNECTED_
// ELEMENTS: a page's folder of files ("x_files" beside "x.htm") stays.
constexpr FILEOP_FLAGS kRecycleFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT |
                                       FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS |
                                       FOF_WANTNUKEWARNING;

// The Recycle Bin's own folder at the root of the volume, or anything in it.
bool InRecycleBin(std::string_view path) {
  const tPathRules& paths = PlatformPaths();
  std::string_view below = path.substr(paths.RootLength(path));
  below = below.substr(0, below.find(paths.Separator()));
  const std::wstring first = WideText(below);
  return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), L"$Recycle.Bin", -1,
                              TRUE) == CSTR_EQUAL;
}

}  // namespace

tTrash tTrash::OfUser(std::time_t) { return tTrash(tSettings{}); }

tTrash::tTrash(const tSettings& settings) : Settings_(std::make_unique<tSettings>(settings)) {}

tTrash::~tTrash() = default;

int MoveToRecycleBin(HANDLE folder, const std::string& name, const tEntryId& id) {
  tOwnedHandle entry;
  tEntryFacts facts;
  if (const int error = OpenListedEntry(folder, name, id, 0, 0, kShareAll, entry, facts))
    return error;
  std::string path;
  if (const int error = PathOfHandle(entry.Get(), path)) return error;
  if (InRecycleBin(path)) return kPartOfTheTrash;
  // The shell takes neither the long form nor a longer path.
  const std::wstring wide = WideText(path);
  if (wide.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  const std::wstring from = wide + L'\0';  // a list of paths, ended by an empty one
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = kRecycleFlags;
  if (const int error = SHFileOperationW(&operation)) return error;
  return operation.fAnyOperationsAborted ? ERROR_CANCELLED : 0;
}

}  // namespace quarv
