#pragma once
// The three windows on the headless front end, over a fixture tree in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Params/ParamForm.h"
#include "output/window/OutputForm.h"
#include "platform/FakeFileSystem.h"
#include "ui/HeadlessApplication.h"
#include "util/NumberText.h"
#include "web/CurlHttpClient.h"

namespace quarv::test {

namespace fs = std::filesystem;

// A folder of its own below the system's temporary folder, removed afterwards.
class tTempTree {
 public:
  tTempTree() {
    std::string pattern = (fs::temp_directory_path() / "quarv-test-XXXXXX").string();
    Root = mkdtemp(pattern.data());
  }
  ~tTempTree() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  std::string Path(const std::string& relative) const { return Root + "/" + relative; }
  void File(const std::string& relative, size_t size, char fill = 'x') const {
    fs::create_directories(fs::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << std::string(size, fill);
  }
  void Dir(const std::string& relative) const { fs::create_directories(Path(relative)); }
  std::string Root;
};

// The program's windows, created as at program start.
class tWindows {
 public:
  explicit tWindows(const std::vector<std::string>& args, tLocaleSettings locale = {},
                    tHttpLimits http = {.TransferTimeout = std::chrono::seconds(5)})
      : App(Fake),
        Http(http),
        Env{App, Fake, locale, Http},
        Param(std::make_unique<TParamForm>(Env, args)),
        Output(std::make_unique<TOutputForm>(Env, *Param)) {}

  // The texts of one row, joined by tabs.
  std::string RowText(int32_t row) const {
    std::string line;
    for (int32_t col = 0; col < Output->Grid.ColCount(); ++col)
      line += (col ? "\t" : "") + std::string(Output->Grid.Cell(col, row));
    return line;
  }
  // Every row but the empty last one.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < Output->Grid.RowCount() - 1; ++row) rows.push_back(RowText(row));
    return rows;
  }
  void Run() { Param->BtnStartStop.Click(); }

  tFakeFileSystem Fake;
  tHeadlessApplication App;
  tCurlHttpClient Http;  // the release check's tests serve pages on the loopback address
  tEnvironment Env;
  std::unique_ptr<TParamForm> Param;
  std::unique_ptr<TOutputForm> Output;
};

// Answers the next delete-options dialog with every box ticked and Ok.
inline void AnswerEveryBoxTicked(tWindows& w) {
  w.App.ModalActions.push_back([](tForm& form) {
    auto& dialog = static_cast<TDelModeForm&>(form);
    for (tCheckBox* box :
         {&dialog.cbFiles, &dialog.cbFolders, &dialog.cbReadOnly, &dialog.cbRecursive})
      box->SetChecked(true);
    dialog.BtnOk.Click();
  });
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quarv::test
