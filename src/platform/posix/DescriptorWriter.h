#pragma once
// A file writer on a descriptor opened elsewhere, for the platform's own files.
#include <memory>

#include "platform/FileWriter.h"

namespace quarv {

// Close closes fd when owned.
std::unique_ptr<tFileWriter> WriterOnDescriptor(int fd, bool owned);

}  // namespace quarv
