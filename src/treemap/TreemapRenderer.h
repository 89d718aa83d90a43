#pragma once
// Draws a treemap on a helper thread, so that the window stays responsive: a new drawing
// cancels the one in progress. The thread only computes pixels; the caller takes the
// picture once it is ready.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "treemap/Cushions.h"

namespace quarv {

class tTreemapRenderer {
 public:
  tTreemapRenderer() = default;
  ~tTreemapRenderer() { Cancel(); }
  tTreemapRenderer(const tTreemapRenderer&) = delete;
  tTreemapRenderer& operator=(const tTreemapRenderer&) = delete;

  // Starts drawing root of tree at width × height; the tree is kept until the drawing ends.
  void Start(std::shared_ptr<const tTreemapTree> tree, uint32_t root, int32_t width,
             int32_t height);
  // Stops a drawing in progress and waits for its thread; its picture is dropped.
  void Cancel();
  bool Drawing() const { return Thread_.joinable(); }
  // Whether the drawing has ended, so that Take will not wait.
  bool Ready() const { return Ready_.load(); }
  // Waits for the drawing and hands its picture over; false when none was drawn.
  bool Take(tTreemapPicture& picture);

 private:
  std::thread Thread_;
  std::atomic<bool> Cancel_ = false;
  std::atomic<bool> Ready_ = false;
  bool Finished_ = false;  // written by the thread, read after joining it
  tTreemapPicture Picture_;
};

}  // namespace quarv
