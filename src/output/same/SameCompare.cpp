/*
 * Compares the first count bytes of two files through one routine. CompareFiles reads a block at a
 * time and ConfirmSameFiles sixteen blocks at a time. Both poll goOn once per block either way.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "output/same/SameSource.h"

namespace quarv {

namespace {

// 16 × 4096 = 65536 bytes; the stack buffers are this size, so no piece may exceed it.
constexpr int64_t kConfirmPiece = 16 * kSameBlockSize;

// Reads both files in step, piece by piece, and polls after every block of data.
tCompareResult CompareInPieces(tSameSource& source, const tSameFile& a, const tSameFile& b,
                               int64_t count, int64_t piece, const tGoOn& goOn) {
  tCompareResult result;
  int error = 0;
  const auto fail = [&result](const tSameFile& file) {
    result.Same = false;
    result.Err = true;
    result.Unreadable = file.Path;
    return result;
  };
  std::unique_ptr<tFileReader> readerA = source.Open(a, error);
  if (!readerA) return fail(a);
  std::unique_ptr<tFileReader> readerB = source.Open(b, error);
  if (!readerB) return fail(b);
  // Set only once both files are open, so a count of 0 reads nothing and reports Same.
  result.Same = true;
  char pieceA[kConfirmPiece], pieceB[kConfirmPiece];
  for (int64_t position = 0; position < count;) {
    // The last piece is shorter: count 70000 with 65536-byte pieces reads 65536, then 4464.
    const int64_t n = std::min(piece, count - position);
    if (readerA->Read(pieceA, n) != n) return fail(a);
    if (readerB->Read(pieceB, n) != n) return fail(b);
    position += n;
    // A difference ends the loop without Err, even if later bytes could not have been read.
    if (std::memcmp(pieceA, pieceB, static_cast<size_t>(n)) != 0) {
      result.Same = false;
      break;
    }
    bool goingOn = true;
    // One poll per block of the piece, rounded up: 16 polls for 65536 bytes, 2 for 4464. A stop
    // leaves Same false.
    for (int64_t block = 0; block < n && goingOn; block += kSameBlockSize) goingOn = goOn();
    if (!goingOn) {
      result.Same = false;
      break;
    }
  }
  return result;
}

}  // namespace

tCompareResult CompareFiles(tSameSource& source, const tSameFile& a, const tSameFile& b,
                            int64_t count, const tGoOn& goOn) {
  return CompareInPieces(source, a, b, count, kSameBlockSize, goOn);
}

tCompareResult ConfirmSameFiles(tSameSource& source, const tSameFile& a, const tSameFile& b,
                                int64_t count, const tGoOn& goOn) {
  return CompareInPieces(source, a, b, count, kConfirmPiece, goOn);
}

}  // namespace quarv
