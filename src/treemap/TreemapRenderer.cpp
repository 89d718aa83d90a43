#include "treemap/TreemapRenderer.h"

#include <utility>

namespace quarv {

void tTreemapRenderer::Start(std::shared_ptr<const tTreemapTree> tree, uint32_t root, int32_t width,
                             int32_t height) {
  Cancel();
  Cancel_ = false;
  Ready_ = false;
  Thread_ = std::thread([this, tree = std::move(tree), root, width, height] {
    Finished_ = DrawTreemap(*tree, root, width, height, Cancel_, Picture_);
    Ready_ = true;
  });
}

void tTreemapRenderer::Cancel() {
  if (!Thread_.joinable()) return;
  Cancel_ = true;
  Thread_.join();
  Picture_ = {};
  Ready_ = false;
}

bool tTreemapRenderer::Take(tTreemapPicture& picture) {
  if (!Thread_.joinable()) return false;
  Thread_.join();
  Ready_ = false;
  if (!Finished_) return false;
  picture = std::move(Picture_);
  Picture_ = {};
  return true;
}

}  // namespace quarv
