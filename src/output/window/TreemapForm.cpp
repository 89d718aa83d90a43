/*
 * Draws the listing as a treemap in a window of its own. CurrentTree rebuilds the tree from the
 * listing whenever the grid's layout-change counter moves, and gives no tree during a run. Redraw
 * starts the background renderer, and a 15 ms timer polls it until the picture is taken, after
 * which the tiles of the listing's selected rows are outlined. Layout_ counts every change of tile
 * placement (rebuild, resize, zoom), so a press and release across such a change selects nothing.
 * Sizes of deleted rows gather in Removed_ and go into each rebuild; the popup's actions run the
 * listing window's handlers on the tile's row.
 */
#include "output/window/TreemapForm.h"

#include <algorithm>
#include <utility>

#include "treemap/PngFile.h"
#include "ui/Placement.h"
#include "util/NumberText.h"

namespace quarv {

TTreemapForm::TTreemapForm(tEnvironment& env, const tListing& listing, tListingWindow& output)
    : tForm("TreemapForm", "Quarv treemap"), Env(env), Listing(listing), Output(output) {
  // Default bounds, used until a stored placement is restored in Open.
  Left = 160;
  Top = 120;
  Width = 800;
  Height = 560;
  Visible = false;
  Timer.Interval = 15;
  Timer.OnTimer = [this] { TakePicture(); };
  MnuZoomOut.OnClick = [this] { ZoomOut(); };
  MnuSavePng.OnClick = [this] { SavePng(); };
  MnuColourByChange.OnClick = [this] {
    MnuColourByChange.Checked = !MnuColourByChange.Checked;
    // The check toggles even with no tree; the colours are worked out again only when there is
    // one.
    if (CurrentTree() == nullptr) return;
    ShowColours();
    Redraw();
  };
  PopupOpen.OnClick = [this] { RunOnPopupRow(&tListingWindow::MnuOpenClick); };
  PopupTrash.OnClick = [this] { RunOnPopupRow(&tListingWindow::MnuTrashClick); };
  PopupDelete.OnClick = [this] { RunOnPopupRow(&tListingWindow::MnuDeleteClick); };
  // Disabled until a tree, a changed listing or a picture enables them.
  MnuZoomOut.Enabled = MnuSavePng.Enabled = MnuColourByChange.Enabled = false;
}

TTreemapForm::~TTreemapForm() {
  // The renderer is stopped before the members it may use go away.
  Renderer_.Cancel();
  if (Opened_) SaveFormPlacement(Env.App, *this);
}

void TTreemapForm::Open() {
  // Placed when first opened: a batch run that a message row brought up placed no window
  // at its start, and a window never opened has nothing to keep.
  if (!Opened_) RestoreFormPlacement(Env.App, *this);
  Opened_ = true;
  Env.App.ShowForm(*this);
  Redraw();
}

// Closing drops the tree and picture, so reopening builds them again; Removed_ stays, unlike in
// DropTree.
void TTreemapForm::FormClose() { Release(); }

void TTreemapForm::DropTree() {
  Release();
  Removed_.clear();
}

void TTreemapForm::Release() {
  Renderer_.Cancel();
  Timer.Enabled = false;
  // A null tree makes the next CurrentTree rebuild, even if the layout counter has not moved.
  Tree_ = nullptr;
  Picture_ = {};
  Outlines_.clear();
  Legend_.clear();
  Changes_.clear();
  Colours_ = nullptr;
  MnuColourByChange.Enabled = false;
  Hover_.clear();
  MapText.clear();
  MnuSavePng.Enabled = false;
  Changed();
}

// The row's path and bytes are read here, so it is called before the row leaves the grid, as
// RemoveBodyRow does.
void TTreemapForm::RowRemoved(int32_t row) {
  uint64_t bytes = 0;
  if (!ListedBytes(Listing, row, bytes)) return;
  const std::string path = Listing.Grid.RowPathCopy(row);
  // Its listed total holds what went from below it earlier: its entry stands for those.
  std::erase_if(Removed_,
                [&](const tRemovedEntry& below) { return below.Path.starts_with(path + "/"); });
  Removed_.push_back({path, bytes});
}

void TTreemapForm::ListingChanged() {
  if (Visible) Redraw();
}

const tTreemapTree* TTreemapForm::CurrentTree() {
  if (Output.IsRunning()) return nullptr;
  const uint64_t changes = Listing.Grid.LayoutChanges();
  // The built tree is reused until the grid's layout changes.
  if (Tree_ && changes == TreeLayoutChanges_) return Tree_.get();
  Tree_ = std::make_shared<const tTreemapTree>(TreeOfListing(Listing, Removed_));
  TreeLayoutChanges_ = changes;
  ++Layout_;
  // Entry numbers change with each rebuild, so the zoom is found again by its path; a folder that
  // is gone puts the zoom back at the root.
  Zoom_ = FolderAt(ZoomPath_);
  if (Zoom_ == tTreemapTree::kRoot) ZoomPath_.clear();
  MnuZoomOut.Enabled = Zoom_ != tTreemapTree::kRoot;
  MnuColourByChange.Enabled = Listing.Options.ShowChange;
  Changes_ =
      Listing.Options.ShowChange ? ChangesOfTree(Listing, *Tree_) : std::vector<tEntryChange>{};
  ShowColours();
  return Tree_.get();
}

void TTreemapForm::ShowColours() {
  Legend_.clear();
  Colours_ = nullptr;
  if (ColouredByChange()) {
    Colours_ = std::make_shared<const tTileColours>(ChangeColours(*Tree_, Changes_));
    bool unknown = false;
    for (uint32_t entry = 0; entry < Tree_->Count(); ++entry)
      unknown = unknown || (!Tree_->IsFolder(entry) && !Changes_[entry].Known);
    for (const tKindGroupLook& look : ChangeLegend())
      if (look.Group != kgSmaller || unknown) Legend_.push_back(look);
  } else {
    std::vector<bool> present(KindGroupLooks().size() + 1);
    for (uint32_t entry = 0; entry < Tree_->Count(); ++entry)
      if (!Tree_->IsFolder(entry)) present[(*Tree_)[entry].Kind] = true;
    for (const tKindGroupLook& look : KindGroupLooks())
      if (present[look.Group] || look.Group == kgSmaller) Legend_.push_back(look);
  }
  Changed();
}

void TTreemapForm::Redraw() {
  const tTreemapTree* tree = CurrentTree();
  // Nothing is drawn while hidden, during a run or with no map area; the timer then polls the
  // renderer.
  if (!Visible || tree == nullptr || MapWidth_ <= 0 || MapHeight_ <= 0) return;
  Renderer_.Start(Tree_, Zoom_, MapWidth_, MapHeight_, Colours_);
  Timer.Enabled = true;
  // The hovered tile may lie elsewhere in the new layout.
  Hover_.clear();
  Changed();
}

std::string TTreemapForm::StatusText() const {
  // "drawing ..." shows only while no tile is hovered.
  return Hover_.empty() && Renderer_.Drawing() ? "drawing ..." : Hover_;
}

void TTreemapForm::TakePicture() {
  if (!Renderer_.Ready()) return;
  WaitForPicture();
}

void TTreemapForm::WaitForPicture() {
  Timer.Enabled = false;
  const tDrawOutcome outcome = Renderer_.Take(Picture_);
  // A cancelled drawing keeps the previous picture and map text.
  if (outcome == tDrawOutcome::Cancelled) return;
  // The window and the listing go on; a smaller map draws again.
  if (outcome == tDrawOutcome::TooLarge) Picture_ = {};
  MapText = outcome == tDrawOutcome::TooLarge ? "picture too large" : "";
  MnuSavePng.Enabled = !Picture_.Pixels.empty();
  ShowOutlines();
}

void TTreemapForm::SelectionChanged() {
  if (Visible) ShowOutlines();
}

void TTreemapForm::ShowOutlines() {
  Outlines_.clear();
  const tTreemapTree* tree = CurrentTree();
  if (tree != nullptr && !Picture_.Pixels.empty()) {
    const tGridRect sel = Listing.Grid.Selection();
    std::vector<uint32_t> entries;
    // Only body rows are outlined, and rows with no tile in the tree are skipped.
    for (int32_t row = std::max(sel.Top, 1); row <= std::min(sel.Bottom, Listing.LastBodyRow);
         ++row)
      if (const uint32_t entry = tree->EntryOfRow(row); entry != tTreemapTree::kNone)
        entries.push_back(entry);
    Outlines_ = TilesOf(*tree, Zoom_, MapRect(), entries);
  }
  Changed();
}

void TTreemapForm::MapResized(int32_t width, int32_t height) {
  // An unchanged size keeps the current picture and layout.
  if (width == MapWidth_ && height == MapHeight_) return;
  MapWidth_ = width;
  MapHeight_ = height;
  ++Layout_;
  Redraw();
}

tTreemapHit TTreemapForm::HitAt(int32_t x, int32_t y) {
  const tTreemapTree* tree = CurrentTree();
  return tree ? HitTest(*tree, Zoom_, MapRect(), x, y) : tTreemapHit{};
}

void TTreemapForm::MapMouseMove(int32_t x, int32_t y) {
  std::string text = HoverText(HitAt(x, y));
  if (text == Hover_) return;
  Hover_ = std::move(text);
  Changed();
}

void TTreemapForm::MapPress(int32_t x, int32_t y) {
  const tTreemapHit hit = HitAt(x, y);
  // The layout at the press is kept, so that MapRelease can tell whether tiles moved in between.
  Pressed_ = {hit.Entry, hit.Smaller, Layout_};
}

void TTreemapForm::MapRelease(int32_t x, int32_t y) {
  const tPressed pressed = std::exchange(Pressed_, {});
  if (pressed.Entry == tTreemapTree::kNone) return;
  const tTreemapHit hit = HitAt(x, y);
  // A row is selected only when the release lands on the same tile, or the same smaller share, in
  // the same layout.
  if (pressed.Layout == Layout_ && hit.Entry == pressed.Entry && hit.Smaller == pressed.Smaller)
    Output.SelectRow((*Tree_)[hit.Entry].Row);
}

void TTreemapForm::MapDblClick(int32_t x, int32_t y) {
  Pressed_ = {};
  const tTreemapHit hit = HitAt(x, y);
  if (hit.Entry == tTreemapTree::kNone) return;
  // The innermost folder at the point: the tile's own folder.
  const uint32_t folder = Tree_->IsFolder(hit.Entry) ? hit.Entry : (*Tree_)[hit.Entry].Parent;
  if (folder != Zoom_) ZoomTo(folder);
}

void TTreemapForm::ZoomOut() {
  const tTreemapTree* tree = CurrentTree();
  if (tree != nullptr && Zoom_ != tTreemapTree::kRoot) ZoomTo((*tree)[Zoom_].Parent);
}

void TTreemapForm::ZoomTo(uint32_t folder) {
  Zoom_ = folder;
  ++Layout_;
  // The path is kept so that CurrentTree can find the same folder after a rebuild.
  ZoomPath_ = folder == tTreemapTree::kRoot ? std::string() : PathOf(folder);
  MnuZoomOut.Enabled = folder != tTreemapTree::kRoot;
  Redraw();
}

void TTreemapForm::MapContextPopup(int32_t x, int32_t y) {
  const tTreemapHit hit = HitAt(x, y);
  // The share of smaller entries stands for no row of its own.
  PopupRow_ = hit.Entry == tTreemapTree::kNone || hit.Smaller ? -1 : (*Tree_)[hit.Entry].Row;
  const bool onRow = PopupRow_ >= 1 && PopupRow_ <= Listing.LastBodyRow;
  PopupOpen.Visible = PopupTrash.Visible = PopupDelete.Visible = onRow;
}

void TTreemapForm::RunOnPopupRow(void (tListingWindow::*action)()) {
  // The row is checked again: the listing may have lost rows since the popup opened.
  if (PopupRow_ < 1 || PopupRow_ > Listing.LastBodyRow) return;
  // The delete and trash handlers act on the grid's selection, so the row is selected first.
  Output.SelectRow(PopupRow_);
  (Output.*action)();
}

void TTreemapForm::SavePng() {
  // The picture is taken first, so a finished drawing not yet collected by the timer is saved too.
  WaitForPicture();
  if (Picture_.Pixels.empty()) return;
  std::string name = "treemap.png";
  if (!Env.App.SavePngDialog(name)) return;
  if (!WritePngFile(name, Picture_.Width, Picture_.Height, Picture_.Pixels))
    Env.App.MessageBox("could not write " + name, Caption, tMsgButtons::Ok, tMsgIcon::None);
}

uint32_t TTreemapForm::FolderAt(const std::string& path) const {
  // An empty path and a path with no folder in the tree both give the root.
  if (path.empty()) return tTreemapTree::kRoot;
  for (uint32_t entry = 1; entry < Tree_->Count(); ++entry)
    if (Tree_->IsFolder(entry) && PathOf(entry) == path) return entry;
  return tTreemapTree::kRoot;
}

// A folder made from the paths below it has no row: its path is the folder of a child's.
std::string TTreemapForm::PathOf(uint32_t entry) const {
  const tTreemapEntry& e = (*Tree_)[entry];
  if (e.Row >= 0) return Listing.Grid.RowPathCopy(e.Row);
  if (entry == tTreemapTree::kRoot) return Listing.Base.Path.empty() ? "." : Listing.Base.Path;
  // The first child that is not a files-of-folder tile gives the path: a child "a/b/c" makes this
  // folder "a/b". With no such child the path is empty.
  for (uint32_t child = Tree_->ChildBegin(entry); child < Tree_->ChildEnd(entry); ++child)
    if (!((*Tree_)[child].Flags & efFolderFiles)) return std::string(ParentPath(PathOf(child)));
  return {};
}

std::string TTreemapForm::HoverText(const tTreemapHit& hit) const {
  if (hit.Entry == tTreemapTree::kNone) return {};
  const tTreemapEntry& e = (*Tree_)[hit.Entry];
  const auto count = [this](uint64_t n) {
    return Int64ToSepStr(static_cast<int64_t>(n), 1, true, Env.Locale);
  };
  if (hit.Smaller)
    return PathOf(hit.Entry) + ": and " + count(hit.SmallerCount) + " smaller entries, " +
           count(hit.SmallerBytes) + " bytes";
  std::string text = PathOf(hit.Entry);
  if (e.Flags & efFolderFiles)
    text += e.Flags & efBelowDepth ? " (below the listed depth)" : " (files of the folder)";
  text += ": " + count(e.Size) + " bytes";
  // Changes_ is empty unless changes are shown, so the index is checked first.
  if (hit.Entry < Changes_.size() && Changes_[hit.Entry].Known) {
    const tEntryChange& change = Changes_[hit.Entry];
    std::string amount = Int64ToSepStr(change.Change, 1, true, Env.Locale);
    // A growth gets a "+" sign; a shrink already carries its "-".
    if (change.Change > 0) amount.insert(amount.begin(), '+');
    text += (change.New ? ", new: " : ", change: ") + amount + " " + Listing.ChangeUnit;
  }
  if (hit.SmallerCount > 0) text += " (and " + count(hit.SmallerCount) + " smaller entries)";
  return text;
}

}  // namespace quarv
