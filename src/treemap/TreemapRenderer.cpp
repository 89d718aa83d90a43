/*
 * Start first ends any earlier drawing through Cancel, then resets the flags and runs Draw on a
 * new thread that keeps its own references to the tree and colours. Outcome_, Picture_ and
 * Failure_ are written by that thread, so Take or Cancel must join it before reading or resetting
 * them.
 */
#include "treemap/TreemapRenderer.h"

#include <new>
#include <utility>

namespace quarv {

void tTreemapRenderer::Start(std::shared_ptr<const tTreemapTree> tree, uint32_t root, int32_t width,
                             int32_t height, std::shared_ptr<const tTileColours> colours) {
  // The thread is joined before Thread_ is assigned; assigning to a joinable std::thread calls
  // std::terminate.
  Cancel();
  Cancel_ = false;
  Ready_ = false;
  Thread_ = std::thread(
      [this, tree = std::move(tree), root, width, height, colours = std::move(colours)] {
        Outcome_ = Draw(*tree, root, width, height, colours.get());
        Ready_ = true;
      });
}

tDrawOutcome tTreemapRenderer::Draw(const tTreemapTree& tree, uint32_t root, int32_t width,
                                    int32_t height, const tTileColours* colours) {
  // The product is taken in 64 bits, so 40000 × 40000 cannot overflow.
  if (int64_t{width} * height > kMaxPixels) return tDrawOutcome::TooLarge;
  try {
    return DrawTreemap(tree, root, width, height, Cancel_, Picture_, colours)
               ? tDrawOutcome::Drawn
               : tDrawOutcome::Cancelled;
  } catch (const std::bad_alloc&) {
    Picture_ = {};
    return tDrawOutcome::TooLarge;
  } catch (...) {
    // Any other failure is kept here and rethrown by Take; the outcome is Cancelled.
    Picture_ = {};
    Failure_ = std::current_exception();
    return tDrawOutcome::Cancelled;
  }
}

void tTreemapRenderer::Cancel() {
  if (!Thread_.joinable()) return;
  Cancel_ = true;
  Thread_.join();
  Picture_ = {};
  Failure_ = nullptr;
  Ready_ = false;
}

tDrawOutcome tTreemapRenderer::Take(tTreemapPicture& picture) {
  if (!Thread_.joinable()) return tDrawOutcome::Cancelled;
  Thread_.join();
  Ready_ = false;
  // Failure_ is cleared as it is rethrown, and Draw has already emptied Picture_.
  if (Failure_) std::rethrow_exception(std::exchange(Failure_, nullptr));
  if (Outcome_ == tDrawOutcome::Drawn) picture = std::move(Picture_);
  Picture_ = {};
  return Outcome_;
}

}  // namespace quarv
