#pragma once
// A file writer on a handle opened elsewhere, for the platform's own files.
#include <memory>

#include "platform/FileWriter.h"

namespace quarv {

// handle is a HANDLE; Close closes it when owned.
std::unique_ptr<tFileWriter> WriterOnHandle(void* handle, bool owned);

// The handle of a file created or truncated for writing (the long form past 260
// characters); INVALID_HANDLE_VALUE with GetLastError() set when that fails.
void* CreateForWriting(const std::string& path);

}  // namespace quarv
