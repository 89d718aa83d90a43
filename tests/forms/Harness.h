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

#include "TestSupport.h"
#include "output/window/OutputForm.h"
#include "platform/FakeFileSystem.h"
#include "settings/ParamForm.h"
#include "ui/HeadlessApplication.h"
#include "util/NumberText.h"
#include "web/WebClient.h"

namespace quarv::test {

namespace fs = std::filesystem;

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
  tWebClient Http;  // the release check's tests serve pages on the loopback address
  tEnvironment Env;
  std::unique_ptr<TParamForm> Param;
  std::unique_ptr<TOutputForm> Output;
};

// A grid-client point inside cell (col, row), in the rows as the front end draws them.
inline tPoint PointOf(const TOutputForm& o, int32_t col, int32_t row) {
  int32_t x = 1;
  for (int32_t c = 0; c < col; ++c) x += o.Grid.ColWidth(c) + o.Grid.GridLineWidth();
  return {x, row * o.Env.App.GridRowPitch() + 1};
}

// The body row that stands for path, or -1.
inline int32_t RowOf(const tWindows& w, const std::string& path) {
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
    if (w.Output->Grid.RowPath(row) == path) return row;
  return -1;
}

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

}  // namespace quarv::test
