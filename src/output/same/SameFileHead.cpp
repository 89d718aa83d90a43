/*
 * Works out what the grouping knows of one row's file. HeadBeforeOpening settles rows that need no
 * open: non-files and empty files. It marks every other row Failed, meaning "to be opened".
 * ReadFileHead opens such a row and reads its first-block digest. ReadWhole later adds the
 * whole-length digest when another row shares that first block.
 */
#include "output/same/SameFileHead.h"

#include <memory>

namespace quarv {

namespace {

tFileHead Empty(tFileHead head) {
  head.Kind = tFileKind::Readable;
  head.Whole = tWholeKind::Readable;
  // Every empty file gets the digest of zero bytes as both Head and Digest, and Whole Readable, so
  // all empty files match without a read.
  head.Head = head.Digest = XXH3_128bits(nullptr, 0);
  return head;
}

}  // namespace

tFileHead HeadBeforeOpening(const tSameJob& job) {
  tFileHead head;
  // Links, devices and FIFOs are never opened: they would be read through, or never end.
  if (!job.IsFile) return head;
  if (job.SizesInBytes) {
    head.SizeKnown = job.CellSizeKnown;
    head.Size = job.CellSize;
    if (!head.SizeKnown) return head;
  }
  // Empty files are equal without being opened.
  if (head.SizeKnown && head.Size == 0) return Empty(head);
  // Failed here keeps the cell's size. Any early return in ReadFileHead leaves it so, as the
  // outcome of an unopenable file.
  head.Kind = tFileKind::Failed;
  return head;
}

tFileHead ReadFileHead(tSameSource& source, const tSameJob& job) {
  tFileHead head = HeadBeforeOpening(job);
  if (head.Kind != tFileKind::Failed) return head;
  int error = 0;
  const std::unique_ptr<tFileReader> reader = source.Open(job.File, error);
  if (!reader) return head;
  // With KBytes cells the size comes from the opened file, so an empty file is found only here.
  if (!job.SizesInBytes) {
    head.SizeKnown = true;
    head.Size = reader->Size();
    if (head.Size == 0) return Empty(head);
  }
  if (ReadHeadDigest(*reader, head.Size, head.Head) != tDigestOutcome::Done) return head;
  head.Kind = tFileKind::Readable;
  // The first block then covers the whole file: size 4096 copies Head to Digest, while 4097 leaves
  // Whole Unknown.
  if (head.Size <= kSameBlockSize) {
    head.Whole = tWholeKind::Readable;
    head.Digest = head.Head;
  }
  return head;
}

bool ReadWhole(tSameSource& source, const tSameFile& file, tFileHead& head, const tGoOn& goOn) {
  // Already known (empty, small, or read before): nothing is reread.
  if (head.Whole != tWholeKind::Unknown) return true;
  const tDigestOutcome outcome = ReadWholeDigest(source, file, head.Size, goOn, head.Digest);
  if (outcome == tDigestOutcome::Stopped) return false;
  // OpenFailed and ReadFailed both become Failed; only a stop leaves Whole Unknown.
  head.Whole = outcome == tDigestOutcome::Done ? tWholeKind::Readable : tWholeKind::Failed;
  return true;
}

}  // namespace quarv
