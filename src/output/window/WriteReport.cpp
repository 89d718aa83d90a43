#include "Params/ParamForm.h"
#include "output/window/OutputForm.h"
#include "platform/FileWriter.h"

namespace quarv {

namespace {

bool WriteReportLine(tFileWriter& file, const tSortGrid& grid, int32_t row) {
  for (int32_t col = 0; col < grid.ColCount(); ++col) {
    if (col > 0) file.Write("\t");
    file.Write(grid.Cell(col, row));
  }
  return file.Write("\r\n");
}

// How a message names the report: "-" is standard output.
std::string ShownName(const std::string& name) { return name == "-" ? "standard output" : name; }

}  // namespace

void TOutputForm::WriteReport() {
  tCheckBox& writeTo = ParamForm.CheckBoxW;
  const std::string name = ParamForm.DateiName.Text;
  if (writeTo.Checked() && name.empty()) {
    Listing.AddMessageRow("Filename for output is missing!");
    writeTo.SetChecked(false);
  }
  if (!writeTo.Checked()) return;
  int error = 0;
  std::unique_ptr<tFileWriter> file = tFileWriter::Create(name, error);
  if (!file) {
    writeTo.SetChecked(false);
    Listing.AddMessageRow("cannot create " + name + "!");
    return;
  }
  Env.App.ReportWriting(name, true);
  const bool header = !MnuNoHeader.Checked;
  const int32_t lastBody = Listing.LastBodyRow;
  bool ok = !header || WriteReportLine(*file, Grid, 0);
  for (int32_t row = 1; row <= lastBody && ok; ++row) {
    ok = WriteReportLine(*file, Grid, row);
    PollContinue();
  }
  for (int32_t row = lastBody + 1; header && ok && row <= Grid.RowCount() - 2; ++row)
    ok = WriteReportLine(*file, Grid, row);
  // A failure after the file was created (disk full): close it, say so, and go on.
  ok = file->Close() && ok;
  Env.App.ReportWriting(name, false);
  if (!ok) {
    writeTo.SetChecked(false);
    Listing.AddMessageRow("cannot write " + ShownName(name) + "!");
  }
}

}  // namespace quarv
