// Compact cell storage: row data moving with its row, shared path bytes, garbage.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

#include "GridTestSupport.h"
#include "sortgrid/CellStore.h"

namespace quarv {
namespace {

using Texts = std::vector<std::string>;

// Made texts that tell their number, and a value apart from it.
class tTestMaker : public tCellTextMaker {
 public:
  void Text(int64_t number, std::string& text) const override {
    text = "made " + std::to_string(number);
  }
  double Value(int64_t number) const override { return static_cast<double>(number) / 2; }
};

Texts Paths(const tCellStore& store) {
  Texts paths;
  for (int32_t row = 0; row < store.RowCount(); ++row) paths.emplace_back(store.RowPath(row));
  return paths;
}

TEST(CellStoreTest, RowDataMovesWithItsRow) {
  tCellStore store(2, 4);
  for (int32_t row = 0; row < 4; ++row) {
    const std::string name = std::string("r") + std::to_string(row);
    store.SetCell(0, row, name);
    store.SetRowData(row, static_cast<uint8_t>(row), std::string("/") + name);
  }
  store.ExchangeRows(0, 3);
  EXPECT_EQ(Paths(store), (Texts{"/r3", "/r1", "/r2", "/r0"}));
  store.MoveRow(0, 2);
  EXPECT_EQ(Paths(store), (Texts{"/r1", "/r2", "/r3", "/r0"}));
  store.MoveRow(3, 1);
  EXPECT_EQ(Paths(store), (Texts{"/r1", "/r0", "/r2", "/r3"}));
  store.DeleteRow(1);
  EXPECT_EQ(Paths(store), (Texts{"/r1", "/r2", "/r3"}));
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(std::string("/") + std::string(store.Cell(0, row)), store.RowPath(row));
    EXPECT_EQ(store.RowKind(row), std::stoi(std::string(store.Cell(0, row)).substr(1)));
  }
}

// Rows from 1 on take a new order by whole cycles; own and shared paths move along.
TEST(CellStoreTest, PermuteRowsMovesCellsAndData) {
  tCellStore store(2, 7);
  for (int32_t row = 0; row < 7; ++row) {
    const std::string name = "/r" + std::to_string(row);
    store.SetCell(1, row, name + "/x");
    if (row % 2)
      store.SetRowData(row, static_cast<uint8_t>(row), name);
    else
      store.SetRowDataFromCell(row, static_cast<uint8_t>(row), 1, name.size());
  }
  store.PermuteRows(1, {3, 0, 5, 1, 2, 4});
  EXPECT_EQ(Paths(store), (Texts{"/r0", "/r4", "/r1", "/r6", "/r2", "/r3", "/r5"}));
  for (int32_t row = 0; row < 7; ++row) {
    EXPECT_EQ(std::string(store.Cell(1, row)), std::string(store.RowPath(row)) + "/x");
    EXPECT_EQ(store.RowKind(row), std::stoi(std::string(store.RowPath(row)).substr(2)));
  }
  EXPECT_NE(MessageOf([&] { store.PermuteRows(1, {0, 0}); }), "");
  EXPECT_NE(MessageOf([&] { store.PermuteRows(5, {0, 1, 2}); }), "");
  EXPECT_EQ(Paths(store), (Texts{"/r0", "/r4", "/r1", "/r6", "/r2", "/r3", "/r5"}));
}

TEST(CellStoreTest, PathSharesTheCellBytesAndOutlivesOverwritesAndCompaction) {
  tCellStore store(3, 2);
  store.SetCell(2, 1, "/data/file.txt  (link)");
  store.SetRowDataFromCell(1, 7, 2, 14);
  EXPECT_EQ(store.RowPath(1).data(), store.Cell(2, 1).data());  // no second copy
  store.RearrangeCols({2, 0, 1});  // the cell's column moves to the front
  EXPECT_EQ(store.RowPath(1).data(), store.Cell(0, 1).data());

  // Big overwrites of the same cell pile up garbage until the arena is rebuilt.
  const std::string big(3 << 20, 'x');
  uint64_t largest = 0;
  for (int i = 0; i < 60; ++i) {
    store.SetCell(0, 1, big + std::to_string(i));
    largest = std::max(largest, store.ArenaBytes());
    EXPECT_EQ(store.RowPath(1), "/data/file.txt");
  }
  EXPECT_LT(store.ArenaBytes(), largest);
  EXPECT_EQ(store.RowKind(1), 7);
  EXPECT_EQ(store.Cell(0, 1), big + "59");
}

TEST(CellStoreTest, SharedPathSurvivesCompactionWhileItsCellStays) {
  tCellStore store(1, 2);
  store.SetCell(0, 0, "/keep/me");
  store.SetRowDataFromCell(0, 1, 0, 5);
  const std::string big(3 << 20, 'y');
  for (int i = 0; i < 60; ++i) store.SetCell(0, 1, big + std::to_string(i));
  EXPECT_EQ(store.RowPath(0), "/keep");
  EXPECT_EQ(store.RowPath(0).data(), store.Cell(0, 0).data());
}

TEST(CellStoreTest, IdentityMovesWithItsRow) {
  tCellStore store(300, 6);
  // An inode number of all 64 bits, and the stamp beside it; file indexes of 128 bits on the
  // same device and on another.
  const tEntryId ids[] = {
      {7, 1, 5},   {9, 2}, {7, 0xFEDCBA9876543210, 0xFFFFFFFF}, {}, {7, 1, 5, 0x8000000000000001},
      {8, 3, 0, 2}};
  for (int32_t row = 0; row < 6; ++row) {
    store.SetCell(299, row, "/p" + std::to_string(row));
    store.SetRowDataFromCell(row, 1, 299, 3, ids[row]);  // beyond the shared columns: a copy
  }
  store.ExchangeRows(0, 3);
  store.PermuteRows(1, {2, 0, 1});  // rows 1, 2, 3 take 3, 1, 2
  store.DeleteRow(2);
  store.ExchangeRows(3, 4);
  const std::pair<std::string_view, tEntryId> expected[] = {
      {"/p3", {}},
      {"/p0", {7, 1, 5}},
      {"/p2", {7, 0xFEDCBA9876543210, 0xFFFFFFFF}},
      {"/p5", {8, 3, 0, 2}},
      {"/p4", {7, 1, 5, 0x8000000000000001}}};
  for (int32_t row = 0; row < 5; ++row) {
    EXPECT_EQ(store.RowPath(row), expected[row].first);
    EXPECT_EQ(store.RowId(row), expected[row].second) << row;
  }
  store.RearrangeCols(std::vector<int32_t>{299});
  EXPECT_EQ(store.RowPath(1), "/p0");
  store.ClearCells();
  EXPECT_EQ(store.RowId(1), tEntryId{});
}

TEST(CellStoreTest, ValuesMoveWithTheirRowsAndGoWithANewText) {
  tCellStore store(2, 4);
  for (int32_t row = 0; row < 4; ++row) store.SetCellValue(1, row, row + 0.5);
  store.ExchangeRows(0, 3);
  store.PermuteRows(1, {1, 0});  // rows 1 and 2 change places
  store.MoveRow(3, 1);
  store.DeleteRow(0);
  store.RearrangeCols({1, 0});
  double value = 0;
  const double expected[] = {0.5, 2.5, 1.5};
  for (int32_t row = 0; row < 3; ++row) {
    ASSERT_TRUE(store.CellValue(0, row, value)) << row;
    EXPECT_EQ(value, expected[row]);
    EXPECT_FALSE(store.CellValue(1, row, value));
  }
  store.SetCell(0, 1, "new text");
  EXPECT_FALSE(store.CellValue(0, 1, value));
}

TEST(CellStoreTest, ClearCellsReleasesTheArena) {
  tCellStore store(2, 3);
  store.SetCell(1, 2, "text");
  store.SetRowData(2, 3, "/p");
  store.ClearCells();
  EXPECT_EQ(store.ArenaBytes(), 0u);
  EXPECT_EQ(store.Cell(1, 2), "");
  EXPECT_EQ(store.RowPath(2), "");
  EXPECT_EQ(store.RowKind(2), 0);
  EXPECT_EQ(store.RowCount(), 3);
}

// Long paths keep their folder once and made cells their number: every way a text can change
// or move reads back exactly the text last set, checked against plain strings.
TEST(CellStoreTest, FolderPrefixesReadBackAsTheTextsSet) {
  const std::string folders[] = {"/a/long/folder/name/", "/another/long/folder/", "/short/", ""};
  const std::string rests[] = {"file.txt", "", "*", "x/y", "\xC3\xA9t\xC3\xA9"};
  // Made numbers at the ends of what the reference holds, and beyond them.
  const int64_t numbers[] = {0,
                             -1,
                             133'000'000'000'000'000,
                             tTextRef::kMostMade,
                             -tTextRef::kMostMade - 1,
                             tTextRef::kMostMade + 1,
                             std::numeric_limits<int64_t>::min()};
  constexpr int32_t kCols = 3, kRows = 40;
  tCellStore store(kCols, kRows);
  store.SetTextMaker(std::make_shared<tTestMaker>());
  std::vector<Texts> model(kRows, Texts(kCols));
  std::vector<std::vector<double>> values(kRows, std::vector<double>(kCols, -1));
  std::vector<std::string> paths(kRows);
  uint32_t seed = 7;
  const auto next = [&seed](uint32_t n) { return (seed = seed * 1103515245 + 12345) / 65536 % n; };
  const auto check = [&](const char* step) {
    for (int32_t row = 0; row < store.RowCount(); ++row) {
      for (int32_t col = 0; col < kCols; ++col) {
        ASSERT_EQ(store.Cell(col, row), model[row][col]) << step << " " << col << "," << row;
        double value = -1;
        store.CellValue(col, row, value);
        ASSERT_EQ(value, values[row][col]) << step << " " << col << "," << row;
      }
      ASSERT_EQ(store.RowPath(row), paths[row]) << step << " " << row;
    }
  };
  const std::string big(3 << 20, 'z');
  for (int round = 0; round < 400; ++round) {
    const int32_t row = static_cast<int32_t>(next(store.RowCount()));
    const int32_t col = static_cast<int32_t>(next(kCols));
    switch (next(6)) {
      case 0:
      case 1: {
        const uint32_t folder = next(4);
        std::string text = folders[folder] + rests[next(5)];
        if (round % 9 == 0) text = "/big/folder/of/big/texts/" + big;
        store.SetCell(col, row, text);
        model[row][col] = text;
        values[row][col] = -1;
        if (store.RowPath(row).empty() && next(2)) {
          paths[row] = text.substr(0, text.size() / 2);
          store.SetRowDataFromCell(row, 1, col, paths[row].size());
        }
        break;
      }
      case 2:
        model[row][col] = folders[next(4)] + "f" + std::to_string(round);
        values[row][col] = -1;
        store.SetCell(col, row, model[row][col]);
        store.SetRowDataFromCell(row, 1, col, model[row][col].size() - 1);
        paths[row] = model[row][col].substr(0, model[row][col].size() - 1);
        break;
      case 3: {
        const int32_t other = static_cast<int32_t>(next(store.RowCount()));
        store.ExchangeRows(row, other);
        std::swap(model[row], model[other]);
        std::swap(values[row], values[other]);
        std::swap(paths[row], paths[other]);
        break;
      }
      case 4:
        if (store.RowCount() > 20) {
          store.DeleteRow(row);
          model.erase(model.begin() + row);
          values.erase(values.begin() + row);
          paths.erase(paths.begin() + row);
        }
        break;
      case 5: {
        // Over the cell that the row's path shares, the path keeps a copy of its own.
        const int64_t number = numbers[next(std::size(numbers))];
        store.SetCellMade(col, row, number);
        model[row][col] = "made " + std::to_string(number);
        values[row][col] = static_cast<double>(number) / 2;
        break;
      }
    }
    check("round");
  }
  // Overwrites pile up garbage until the arena is rebuilt; every text survives that.
  uint64_t largest = 0;
  for (int i = 0; i < 200 && store.ArenaBytes() >= largest; ++i) {
    largest = store.ArenaBytes();
    store.SetCell(0, 0, model[0][0] = "/big/folder/of/big/texts/" + big + std::to_string(i));
  }
  EXPECT_LT(store.ArenaBytes(), largest) << "the arena was rebuilt";
  check("rebuilt");
  // Sixteen joined texts read one after the other are all still whole.
  for (int32_t i = 0; i < 16; ++i)
    store.SetCell(0, i, model[i][0] = folders[0] + "n" + std::to_string(i));
  std::vector<std::string_view> views;
  for (int32_t i = 0; i < 16; ++i) views.push_back(store.Cell(0, i));
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(views[i], model[i][0]);
}

// A sanitizer build frees a joined or made text, a cell's or a row's path, at the 16th read
// after it, so that code that keeps such a view for longer fails in the tests.
TEST(CellStoreTest, AViewKeptBeyondItsReadsFailsInSanitizerBuilds) {
  if (!tCellStore::ChecksTextLifetimes()) GTEST_SKIP() << "a build that does not check";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  tCellStore store(2, 17);
  store.SetTextMaker(std::make_shared<tTestMaker>());
  for (int32_t row = 0; row < 17; ++row) {
    store.SetCell(0, row, "/some/folder/of/texts/" + std::to_string(row));
    store.SetCellMade(1, row, row);
    store.SetRowDataFromCell(row, 1, 0, 21);
  }
  const std::function<std::string_view()> reads[] = {
      [&] { return store.Cell(0, 0); },
      [&] { return store.Cell(1, 0); },
      [&] { return store.RowPath(0); },
  };
  for (const auto& read : reads) {
    EXPECT_DEATH(
        {
          const std::string_view kept = read();
          for (int32_t row = 1; row <= 16; ++row) (void)store.Cell(0, row);
          std::fputs(std::string(kept).c_str(), stderr);
        },
        "heap-use-after-free");
  }
}

// Threads that read at once each join and make texts in buffers of their own.
TEST(CellStoreTest, ThreadsReadJoinedTextsAtOnce) {
  tCellStore store(2, 1000);
  store.SetTextMaker(std::make_shared<tTestMaker>());
  const auto text = [](int32_t row) {
    return "/some/folder/" + std::to_string(row % 7) + "/of/texts/" + std::to_string(row);
  };
  for (int32_t row = 0; row < 1000; ++row) {
    store.SetCell(0, row, text(row));
    store.SetCellMade(1, row, row);
  }
  std::atomic<int> wrong = 0;
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      for (int round = 0; round < 20; ++round)
        for (int32_t row = 0; row < 1000; ++row)
          if (store.Cell(0, row) != text(row) ||
              store.Cell(1, row) != "made " + std::to_string(row))
            ++wrong;
    });
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

// A path beyond the columns a row can share keeps a copy of its own, also of a joined text.
TEST(CellStoreTest, JoinedPathsMoveBeyondTheSharedColumns) {
  tCellStore store(2, 1);
  store.SetCell(1, 0, "/a/rather/long/folder/file.txt");
  store.SetRowDataFromCell(0, 2, 1, 21);
  std::vector<int32_t> sourceOf(300, -1);
  sourceOf[299] = 1;
  store.RearrangeCols(sourceOf);
  EXPECT_EQ(store.RowPath(0), "/a/rather/long/folder");
  store.SetCell(299, 0, "other");
  EXPECT_EQ(store.RowPath(0), "/a/rather/long/folder");
}

TEST(CellStoreTest, IndexErrorsNameTheCell) {
  tCellStore store(2, 3);
  EXPECT_EQ(MessageOf([&] { store.Cell(2, 0); }), "tSortGrid.Cells(2, 0 out of range)");
  EXPECT_EQ(MessageOf([&] { store.SetCellMade(0, 0, 1); }),
            "tSortGrid.SetCellMade without a text maker");
  EXPECT_EQ(MessageOf([&] { store.SetCell(0, -1, "x"); }), "tSortGrid.Cells(0, -1 out of range)");
  EXPECT_EQ(MessageOf([&] { store.RowPath(3); }), "tSortGrid.RowPath(3 out of range)");
  EXPECT_EQ(MessageOf([&] { store.SetRowDataFromCell(0, 1, 0, 1); }),
            "tSortGrid.SetRowDataFromCell(1 beyond the cell)");
}

}  // namespace
}  // namespace quarv
