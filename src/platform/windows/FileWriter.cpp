/*
 * Writes bytes to a file or to standard output through a 64 KiB buffer. Write appends and flushes
 * once the buffer reaches that size, and Close flushes the rest and closes an owned handle. The
 * first system error is kept, and every later write is refused.
 */
#include <windows.h>

#include <string>

#include "platform/windows/HandleWriter.h"
#include "platform/windows/WideText.h"

namespace quarv {

namespace {

constexpr size_t kBufferSize = 1 << 16;

class tHandleWriter : public tFileWriter {
 public:
  tHandleWriter(HANDLE handle, bool owned) : Handle_(handle), Owned_(owned) {}
  ~tHandleWriter() override { Close(); }
  tHandleWriter(const tHandleWriter&) = delete;
  tHandleWriter& operator=(const tHandleWriter&) = delete;

  bool Write(std::string_view bytes) override {
    if (Error_ != 0) return false;
    Buffer_.append(bytes);
    // With 65535 bytes buffered, one more byte reaches 65536 and sends the whole buffer out.
    return Buffer_.size() < kBufferSize || Flush();
  }

  bool Close() override {
    // A second Close, such as the destructor's after an explicit one, only reports the kept error.
    if (Handle_ == INVALID_HANDLE_VALUE) return Error_ == 0;
    Flush();
    if (Owned_ && !CloseHandle(Handle_)) Fail(GetLastError());
    Handle_ = INVALID_HANDLE_VALUE;
    return Error_ == 0;
  }

  int Error() const override { return Error_; }

 private:
  bool Flush() {
    size_t done = 0;
    while (Error_ == 0 && done < Buffer_.size()) {
      // WriteFile takes a DWORD count, so at most 2^30 bytes go in one call.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(Buffer_.size() - done, 1 << 30));
      DWORD written = 0;
      if (!WriteFile(Handle_, Buffer_.data() + done, chunk, &written, nullptr))
        Fail(GetLastError());
      else if (written == 0)
        Fail(ERROR_WRITE_FAULT);
      else
        done += written;
    }
    // Also cleared on failure, so bytes that could not go out are dropped and the error is kept.
    Buffer_.clear();
    return Error_ == 0;
  }

  void Fail(DWORD error) {
    if (Error_ == 0) Error_ = static_cast<int>(error);
  }

  HANDLE Handle_;
  bool Owned_;
  int Error_ = 0;
  std::string Buffer_;
};

}  // namespace

std::unique_ptr<tFileWriter> WriterOnHandle(void* handle, bool owned) {
  return std::make_unique<tHandleWriter>(handle, owned);
}

void* CreateForWriting(const std::string& path) {
  // Shared for writing: the file may be the one the program's own output already goes to.
  return CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::unique_ptr<tFileWriter> tFileWriter::Create(const std::string& path, int& error) {
  error = 0;
  // Standard output is not owned, so Close leaves it open.
  if (path == "-") return WriterOnHandle(GetStdHandle(STD_OUTPUT_HANDLE), false);
  HANDLE handle = CreateForWriting(path);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return nullptr;
  }
  return WriterOnHandle(handle, true);
}

}  // namespace quarv
