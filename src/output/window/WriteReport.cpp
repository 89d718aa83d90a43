#include "output/window/OutputForm.h"
#include "platform/ReplacingFile.h"

namespace quarv {

namespace {

bool WriteReportLine(tReplacingFile& file, const tSortGrid& grid, int32_t row) {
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
  // Asked for in the idle windows: an action of its own, so that Stop ends it as well.
  LongAction([this] { WriteReportAfter("writing"); });
}

bool TOutputForm::ReportCanBeCreated() {
  const std::string name = ParamForm.OutputFile();
  if (!ParamForm.Switch('W') || name.empty()) return true;
  int error = 0;
  if (tReplacingFile::CanOpen(name, error)) return true;
  ReportFailed("cannot create", error);
  return false;
}

void TOutputForm::WriteReportAfter(const std::string& action) {
  const std::string name = ParamForm.OutputFile();
  if (ParamForm.Switch('W') && name.empty()) {
    Listing.AddMessageRow("Filename for output is missing!");
    ParamForm.SetSwitch('W', false);
  }
  if (!ParamForm.Switch('W')) return;
  // The listing of a stopped action would read as complete: the report that is there stays.
  const auto stopped = [this](const std::string& what) {
    Listing.AddMessageRow("report not written: the " + what + " was stopped");
  };
  if (Canceled) return stopped("run");
  if (!ParamForm.IsRunning()) return stopped(action);
  int error = 0;
  std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(name, error);
  if (!file) return ReportFailed("cannot create", error);
  Env.App.ReportWriting(name, true);
  const bool header = !MnuNoHeader.Checked;
  const int32_t lastBody = Listing.LastBodyRow;
  bool ok = !header || WriteReportLine(*file, Grid, 0);
  // What went straight to a stream cannot be taken back: such a report is written to its end.
  bool going = true;
  for (int32_t row = 1; row <= lastBody && ok && going; ++row) {
    ok = WriteReportLine(*file, Grid, row);
    going = PollContinue() || !file->Replaces();
  }
  for (int32_t row = lastBody + 1; header && ok && going && row <= Grid.RowCount() - 2; ++row)
    ok = WriteReportLine(*file, Grid, row);
  ok = going && ok && file->Commit();
  Env.App.ReportWriting(name, false);
  if (!going) {
    file.reset();
    return stopped(action);
  }
  if (!ok) ReportFailed("cannot write", file->Error());
}

void TOutputForm::ReportFailed(const std::string& what, int error) {
  const std::string name = ShownName(ParamForm.OutputFile());
  ParamForm.SetSwitch('W', false);
  Listing.AddMessageRow(what + " " + name + "!");
  Listing.AddErrorRow(error, Env.Fs.ErrorText(error), name);
}

}  // namespace quarv
