#include "output/same/SameFileHead.h"

#include <memory>

namespace quarv {

tFileHead ReadFileHead(tEntryReach& reach, const tSameJob& job) {
  tFileHead head;
  // Links, devices and FIFOs are never opened: they would be read through, or never end.
  if (!job.IsFile) return head;
  if (job.SizesInBytes) {
    head.SizeKnown = job.CellSizeKnown;
    head.Size = job.CellSize;
    if (!head.SizeKnown) return head;
  }
  head.Kind = tFileKind::Failed;
  const auto empty = [&head] {
    head.Kind = tFileKind::Readable;
    head.Whole = tWholeKind::Readable;
    head.Head = head.Digest = XXH3_128bits(nullptr, 0);
    return head;
  };
  // Empty files are equal without being opened.
  if (head.SizeKnown && head.Size == 0) return empty();
  int error = 0;
  const std::unique_ptr<tFileReader> reader = reach.OpenFile(job.File.Path, job.File.Id, error);
  if (!reader) return head;
  if (!job.SizesInBytes) {
    head.SizeKnown = true;
    head.Size = reader->Size();
    if (head.Size == 0) return empty();
  }
  if (ReadHeadDigest(*reader, head.Size, head.Head) != tDigestOutcome::Done) return head;
  head.Kind = tFileKind::Readable;
  if (head.Size <= kSameBlockSize) {
    head.Whole = tWholeKind::Readable;
    head.Digest = head.Head;
  }
  return head;
}

bool ReadWhole(tEntryReach& reach, const tSameFile& file, tFileHead& head, const tGoOn& goOn) {
  if (head.Whole != tWholeKind::Unknown) return true;
  const tDigestOutcome outcome = ReadWholeDigest(reach, file, head.Size, goOn, head.Digest);
  if (outcome == tDigestOutcome::Stopped) return false;
  head.Whole = outcome == tDigestOutcome::Done ? tWholeKind::Readable : tWholeKind::Failed;
  return true;
}

}  // namespace quarv
