#pragma once
// Draws a treemap on a helper thread, so that the window stays responsive: a new drawing
// cancels the one in progress. The thread only computes pixels; the caller takes the
// picture once it is ready. No exception leaves the thread: a picture whose memory cannot be
// had ends the drawing as too large, any other failure is raised again where it is taken.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

#include "treemap/Cushions.h"

namespace quarv {

enum class tDrawOutcome : uint8_t { Cancelled, Drawn, TooLarge };

class tTreemapRenderer {
 public:
  // Beyond this many pixels (256 MiB of them) a picture is too large without trying.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  tTreemapRenderer() = default;
  ~tTreemapRenderer() { Cancel(); }
  tTreemapRenderer(const tTreemapRenderer&) = delete;
  tTreemapRenderer& operator=(const tTreemapRenderer&) = delete;

  // Starts drawing root of tree at width × height, in the colours of its kinds or of
  // colours; both are kept until the drawing ends.
  void Start(std::shared_ptr<const tTreemapTree> tree, uint32_t root, int32_t width, int32_t height,
             std::shared_ptr<const tTileColours> colours = nullptr);
  // Stops a drawing in progress and waits for its thread; its picture is dropped.
  void Cancel();
  bool Drawing() const { return Thread_.joinable(); }
  // Whether the drawing has ended, so that Take will not wait.
  bool Ready() const { return Ready_.load(); }
  // Waits for the drawing and hands its picture over when it was drawn; Cancelled when none
  // was started.
  tDrawOutcome Take(tTreemapPicture& picture);

 private:
  // On the thread.
  tDrawOutcome Draw(const tTreemapTree& tree, uint32_t root, int32_t width, int32_t height,
                    const tTileColours* colours);

  std::thread Thread_;
  std::atomic<bool> Cancel_ = false;
  std::atomic<bool> Ready_ = false;
  // Written by the thread, read after joining it.
  tDrawOutcome Outcome_ = tDrawOutcome::Cancelled;
  std::exception_ptr Failure_;
  tTreemapPicture Picture_;
};

}  // namespace quarv
