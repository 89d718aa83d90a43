// Times the grid's row sort on a listing of a size column (thousands separators) and a path
// column, from random, sorted, reversed and all-equal starting orders, and the second sort by
// the same column that flips the order of a sorted listing.
//
//   bench_sort [--rows N] [--repeat R] [--seed S] [--root DIR] [--sort-input FILE]
//
// The paths start with DIR (default bench/trees/walk/): the length of the start they share
// weighs on comparing them, so sort.sh passes the walk tree's place in the checkout.
// --sort-input writes the random listing as "plain size<TAB>path" lines for sort(1): sort -n
// does not read thousands separators, and without them the numbers order the same.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "sortgrid/SortGrid.h"
#include "util/LocaleSettings.h"
#include "util/NumberText.h"

namespace quarv {
namespace {

constexpr int32_t kSizeCol = 0;
constexpr int32_t kPathCol = 1;

struct tRow {
  int64_t Size;
  std::string SizeText;
  std::string Path;
};

struct tOptions {
  int32_t Rows = 1'000'000;
  int Repeat = 3;
  uint64_t Seed = 1;
  std::string Root = "bench/trees/walk/";
  std::string SortInput;
};

std::string RandomName(std::mt19937_64& random) {
  static const std::string kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ";
  std::uniform_int_distribution<int> length(3, 14);
  std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
  std::string name = random() % 50 == 0 ? "." : "";  // some hidden entries
  for (int i = length(random); i > 0; --i) name += kLetters[letter(random)];
  return name;
}

// A listing as a walk produces it: paths below the root in a tree of depth 1..8 (one
// directory per 13 files), sizes heavy-tailed with some empty files.
std::vector<tRow> MakeRows(const tOptions& options) {
  std::mt19937_64 random(options.Seed);
  std::vector<std::string> dirs{options.Root};
  std::vector<int> depths{0};
  const int32_t dirCount = std::max(1, options.Rows / 13);
  while (static_cast<int32_t>(dirs.size()) < dirCount) {
    const size_t parent = random() % dirs.size();
    if (depths[parent] >= 8) continue;
    dirs.push_back(dirs[parent] + RandomName(random) + "/");
    depths.push_back(depths[parent] + 1);
  }
  const tLocaleSettings locale = CLocaleSettings();
  std::lognormal_distribution<double> body(8.0, 2.5);
  std::vector<tRow> rows(options.Rows);
  for (tRow& row : rows) {
    row.Size = random() % 100 < 3 ? 0 : std::min<int64_t>(std::llround(body(random)), 1LL << 40);
    row.SizeText = Int64ToSepStr(row.Size, 0, true, locale);
    row.Path = dirs[random() % dirs.size()] + RandomName(random) + ".dat";
  }
  return rows;
}

class tBenchView final : public tSortGridView {};

class tBench {
 public:
  tBench() : Grid_(CLocaleSettings()) {
    Grid_.SetView(&View_);
    // As in the program's listing: messages at most every 15 ms during a sort.
    Grid_.SetMessageInterval(std::chrono::milliseconds(15));
    Grid_.SetGridColCount(2);
    Grid_.SetColFormatType(kSizeCol, fmtInteger);
    Grid_.SetColFormatType(kPathCol, fmtText);
  }

  void Fill(const std::vector<tRow>& rows) {
    Grid_.ClearCells();
    Grid_.SetGridRowCount(static_cast<int32_t>(rows.size()) + 1);
    Grid_.SetCellText(kSizeCol, 0, "Bytes");
    Grid_.SetCellText(kPathCol, 0, "Path");
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto row = static_cast<int32_t>(i + 1);
      Grid_.SetCellText(kSizeCol, row, rows[i].SizeText);
      Grid_.SetCellText(kPathCol, row, rows[i].Path);
      Grid_.SetRowDataFromCell(row, 0, kPathCol, rows[i].Path.size());
    }
  }

  double Sort(int32_t col, uint8_t order) {
    Grid_.ClearSortCols();
    Grid_.AddSortCol(col);
    Grid_.SetColSortOrder(col, order);
    const auto start = std::chrono::steady_clock::now();
    Grid_.SortRows(1, Grid_.RowCount() - 1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::vector<std::string> Column(int32_t col) const {
    std::vector<std::string> texts;
    texts.reserve(Grid_.RowCount() - 1);
    for (int32_t row = 1; row < Grid_.RowCount(); ++row)
      texts.push_back(Grid_.GetCellText(col, row));
    return texts;
  }

  // Rows in grid order, rebuilt from the texts (sizes from the unseparated size text).
  std::vector<tRow> Rows() const {
    std::vector<tRow> rows;
    rows.reserve(Grid_.RowCount() - 1);
    for (int32_t row = 1; row < Grid_.RowCount(); ++row) {
      std::string plain = Grid_.GetCellText(kSizeCol, row);
      std::erase(plain, ',');
      rows.push_back(
          {std::stoll(plain), Grid_.GetCellText(kSizeCol, row), Grid_.GetCellText(kPathCol, row)});
    }
    return rows;
  }

 private:
  tBenchView View_;
  tSortGrid Grid_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "bench_sort: " << what << "\n";
  std::exit(1);
}

bool SizesAscending(const std::vector<tRow>& rows, bool ascending) {
  for (size_t i = 1; i < rows.size(); ++i) {
    if (ascending ? rows[i - 1].Size > rows[i].Size : rows[i - 1].Size < rows[i].Size) return false;
  }
  return true;
}

tOptions ReadOptions(int argc, char** argv) {
  tOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Fail("missing value or unknown option: " + arg);
    const std::string value = argv[++i];
    if (arg == "--rows") {
      options.Rows = std::stoi(value);
    } else if (arg == "--repeat") {
      options.Repeat = std::max(1, std::stoi(value));
    } else if (arg == "--seed") {
      options.Seed = std::stoull(value);
    } else if (arg == "--root") {
      options.Root = value.ends_with('/') ? value : value + '/';
    } else if (arg == "--sort-input") {
      options.SortInput = value;
    } else {
      Fail("unknown option: " + arg);
    }
  }
  return options;
}

void WriteSortInput(const std::vector<tRow>& rows, const std::string& fileName) {
  std::ofstream file(fileName, std::ios::binary);
  for (const tRow& row : rows) file << row.Size << '\t' << row.Path << '\n';
  if (!file) Fail("cannot write " + fileName);
}

int Run(const tOptions& options) {
  const std::vector<tRow> randomRows = MakeRows(options);
  if (!options.SortInput.empty()) WriteSortInput(randomRows, options.SortInput);
  tBench bench;
  std::printf("rows %d, repeat %d, seed %llu (median seconds per case)\n", options.Rows,
              options.Repeat, static_cast<unsigned long long>(options.Seed));

  for (const int32_t col : {kSizeCol, kPathCol}) {
    const char* colName = col == kSizeCol ? "size" : "path";
    // The ascending result of the random start gives the sorted and reversed starts.
    bench.Fill(randomRows);
    bench.Sort(col, soAscending);
    const std::vector<tRow> sorted = bench.Rows();
    const std::vector<std::string> sortedKeys = bench.Column(col);
    if (col == kSizeCol && !SizesAscending(sorted, true)) Fail("size sort not ascending");
    std::vector<tRow> reversed(sorted.rbegin(), sorted.rend());
    // All-equal: every row takes the middle row's key, the other column stays random.
    std::vector<tRow> equal = randomRows;
    const tRow& middle = sorted[sorted.size() / 2];
    for (tRow& row : equal) {
      if (col == kSizeCol) {
        row.Size = middle.Size;
        row.SizeText = middle.SizeText;
      } else {
        row.Path = middle.Path;
      }
    }

    struct tCase {
      const char* Name;
      const std::vector<tRow>* Start;
      bool Flip;  // sorted ascending first, then the second sort by the column
    };
    const tCase cases[] = {{"random", &randomRows, false},
                           {"sorted", &sorted, false},
                           {"reversed", &reversed, false},
                           {"all-equal", &equal, false},
                           {"flip", &sorted, true}};
    double randomSeconds = 0;
    for (const tCase& c : cases) {
      std::vector<double> seconds;
      for (int r = 0; r < options.Repeat; ++r) {
        bench.Fill(*c.Start);
        seconds.push_back(bench.Sort(col, c.Flip ? soDescending : soAscending));
        if (c.Start == &equal) continue;
        std::vector<std::string> keys = bench.Column(col);
        if (c.Flip) std::reverse(keys.begin(), keys.end());
        if (col == kSizeCol) {
          if (!SizesAscending(bench.Rows(), !c.Flip)) Fail(std::string(c.Name) + ": size order");
        } else if (keys != sortedKeys) {
          Fail(std::string(c.Name) + ": path order differs from the random start's");
        }
      }
      const double median = Median(seconds);
      if (c.Start == &randomRows) randomSeconds = median;
      std::printf("%s %-9s %8.3f s   %5.2fx random%s\n", colName, c.Name, median,
                  median / randomSeconds, median > 3 * randomSeconds ? "   MISSED goal <= 3x" : "");
    }
  }
  return 0;
}

}  // namespace
}  // namespace quarv

int main(int argc, char** argv) { return quarv::Run(quarv::ReadOptions(argc, argv)); }
