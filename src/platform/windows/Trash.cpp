#include "platform/windows/TrashSettings.h"

namespace quarv {

tTrash tTrash::OfUser(std::time_t now) { return tTrash(tSettings{now}); }

tTrash::tTrash(const tSettings& settings) : Settings_(std::make_unique<tSettings>(settings)) {}

tTrash::~tTrash() = default;

}  // namespace quarv
