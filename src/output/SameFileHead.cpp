/*
 * Gathers what the same-file search needs of one file up front: its size, taken from the size cell
 * when sizes are in bytes and from a look-up otherwise, and a digest of its first block. ReadWhole
 * completes the whole-file digest later, only when it is asked for.
 */
#include "output/SameFileHead.h"

#include "platform/FileAttributes.h"
#include "zusatz/FileTime.h"

namespace quarv {

namespace {

// Links would be read through to their target, devices and FIFOs may never end.
constexpr uint32_t kNotARegularFile = faDirectory | faReparsePoint | faDevice;

}  // namespace

tFileHead ReadFileHead(tFileSystem& fs, const tSameJob& job) {
  tFileHead head;
  if (!job.IsFile) return head;
  tFindData data;
  const bool found = fs.LookUp(job.Path, data) == 0;
  // A folder, link or device comes back as the default head, before Kind is set to Failed.
  if (found && (data.Attr & kNotARegularFile)) return head;
  if (job.SizesInBytes) {
    head.SizeKnown = job.CellSizeKnown;
    head.Size = job.CellSize;
    // A size cell that holds no size also returns before Kind becomes Failed.
    if (!head.SizeKnown) return head;
  } else {
    head.SizeKnown = found;
    if (found) head.Size = SearchRecSize(data);
  }
  head.Kind = tFileKind::Failed;
  // Empty files are equal without being opened.
  if (head.SizeKnown && head.Size == 0) {
    head.Kind = tFileKind::Readable;
    head.Whole = tWholeKind::Readable;
    head.Head = head.Digest = XXH3_128bits(nullptr, 0);
    return head;
  }
  // A file that was not found but has a known, nonzero size stays Failed.
  if (!found) return head;
  if (ReadHeadDigest(fs, job.Path, head.Size, head.Head) != tDigestOutcome::Done) return head;
  head.Kind = tFileKind::Readable;
  if (head.Size <= kSameBlockSize) {
    // A file of at most one block is already read whole, so its head digest is also its whole
    // digest.
    head.Whole = tWholeKind::Readable;
    head.Digest = head.Head;
  }
  return head;
}

bool ReadWhole(tFileSystem& fs, const std::string& path, tFileHead& head, const tGoOn& goOn) {
  // Returns false only when goOn stopped the read, which leaves Whole Unknown; a known Whole is
  // never read again.
  if (head.Whole != tWholeKind::Unknown) return true;
  const tDigestOutcome outcome = ReadWholeDigest(fs, path, head.Size, goOn, head.Digest);
  if (outcome == tDigestOutcome::Stopped) return false;
  head.Whole = outcome == tDigestOutcome::Done ? tWholeKind::Readable : tWholeKind::Failed;
  return true;
}

}  // namespace quarv
