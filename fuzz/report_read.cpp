// ReadReport: any bytes, handed over in pieces of any size, give a report's columns and rows or
// one problem that says what is wrong, the same whatever the pieces; never a crash, and never
// more memory than a line's limit and a block.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "output/compare/ReportReader.h"

namespace quarv::fuzz {
namespace {

// The bytes as a file read piece by piece, as a pipe or a slow disk may hand them over.
class tPiecewiseReader final : public tFileReader {
 public:
  tPiecewiseReader(std::string_view bytes, int64_t piece) : Bytes_(bytes), Piece_(piece) {}
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n = std::min({count, Piece_, static_cast<int64_t>(Bytes_.size() - At_)});
    std::memcpy(buffer, Bytes_.data() + At_, static_cast<size_t>(n));
    At_ += static_cast<size_t>(n);
    return n;
  }
  int64_t Size() const override { return static_cast<int64_t>(Bytes_.size()); }

 private:
  std::string_view Bytes_;
  int64_t Piece_;
  size_t At_ = 0;
};

struct tRead {
  std::string Problem;
  std::vector<std::pair<std::string, int64_t>> Rows;
  int64_t Files = 0, Hidden = 0;
  bool operator==(const tRead&) const = default;
};

tRead ReadWith(std::string_view bytes, int64_t piece) {
  tPiecewiseReader reader(bytes, piece);
  tRead read;
  const tReportRead report = ReadReport(reader, [&](std::string_view path, int64_t size) {
    read.Rows.emplace_back(path, size);
    return true;
  });
  read.Problem = report.Problem;
  read.Files = report.Files;
  read.Hidden = report.Hidden;
  if (report.Problem.empty())
    Check(report.Columns.Size >= 0 && report.Columns.Path >= 0, "a report has both columns");
  return read;
}

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quarv::fuzz::tFuzzInput input(data, size);
  const int64_t piece = 1 + input.Choice(97);
  const std::string bytes = input.Rest();
  const quarv::fuzz::tRead whole = quarv::fuzz::ReadWith(bytes, int64_t{1} << 20);
  quarv::fuzz::Check(whole == quarv::fuzz::ReadWith(bytes, piece), "pieces change the reading");
  const std::string& problem = whole.Problem;
  quarv::fuzz::Check(problem.empty() || problem == "is empty" || problem.starts_with("line ") ||
                         problem.starts_with("has no summary row"),
                     "problem: " + problem);
  return 0;
}
