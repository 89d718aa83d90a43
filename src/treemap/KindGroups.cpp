/*
 * Sorts file names into kind groups by their extension and holds each group's colours. KindGroupOf
 * lowers the extension and binary-searches kExtensions, which a compile-time check keeps in strict
 * order; names without a table entry fall into kgOther. KindGroupLook finds a group's name and
 * colours in kLooks, whose Stripe equals Rgb for every group but kgSmaller.
 */
#include "treemap/KindGroups.h"

#include <algorithm>
#include <array>
#include <string>

#include "util/AsciiText.h"
#include "util/Error.h"

namespace quarv {

namespace {

// Stored lower case because KindGroupOf lowers the name's extension before comparing bytes.
struct tExtension {
  const char* Extension;  // lower case, without the dot
  tKindGroup Group;
};

// Sorted by extension for the binary search.
constexpr tExtension kExtensions[] = {
    {"7z", kgArchive},    {"a", kgProgram},        {"aac", kgAudio},     {"aiff", kgAudio},
    {"apk", kgArchive},   {"appimage", kgProgram}, {"avi", kgVideo},     {"avif", kgImage},
    {"bin", kgProgram},   {"bmp", kgImage},        {"bz2", kgArchive},   {"c", kgSource},
    {"cc", kgSource},     {"class", kgProgram},    {"cmake", kgSource},  {"cpp", kgSource},
    {"cs", kgSource},     {"css", kgSource},       {"csv", kgDocument},  {"cxx", kgSource},
    {"deb", kgArchive},   {"djvu", kgDocument},    {"dll", kgProgram},   {"doc", kgDocument},
    {"docx", kgDocument}, {"dylib", kgProgram},    {"epub", kgDocument}, {"exe", kgProgram},
    {"flac", kgAudio},    {"flv", kgVideo},        {"gif", kgImage},     {"go", kgSource},
    {"gz", kgArchive},    {"h", kgSource},         {"heic", kgImage},    {"hpp", kgSource},
    {"htm", kgDocument},  {"html", kgDocument},    {"ico", kgImage},     {"iso", kgArchive},
    {"jar", kgArchive},   {"java", kgSource},      {"jpeg", kgImage},    {"jpg", kgImage},
    {"js", kgSource},     {"json", kgSource},      {"kt", kgSource},     {"lz", kgArchive},
    {"lzma", kgArchive},  {"m4a", kgAudio},        {"m4v", kgVideo},     {"md", kgDocument},
    {"mid", kgAudio},     {"mkv", kgVideo},        {"mov", kgVideo},     {"mp3", kgAudio},
    {"mp4", kgVideo},     {"mpeg", kgVideo},       {"mpg", kgVideo},     {"o", kgProgram},
    {"odp", kgDocument},  {"ods", kgDocument},     {"odt", kgDocument},  {"ogg", kgAudio},
    {"opus", kgAudio},    {"pdf", kgDocument},     {"php", kgSource},    {"pl", kgSource},
    {"png", kgImage},     {"ppt", kgDocument},     {"pptx", kgDocument}, {"ps", kgDocument},
    {"psd", kgImage},     {"py", kgSource},        {"pyc", kgProgram},   {"rar", kgArchive},
    {"raw", kgImage},     {"rb", kgSource},        {"rpm", kgArchive},   {"rs", kgSource},
    {"rtf", kgDocument},  {"sh", kgSource},        {"so", kgProgram},    {"svg", kgImage},
    {"swift", kgSource},  {"tar", kgArchive},      {"tex", kgDocument},  {"tgz", kgArchive},
    {"tif", kgImage},     {"tiff", kgImage},       {"toml", kgSource},   {"ts", kgSource},
    {"txt", kgDocument},  {"wasm", kgProgram},     {"wav", kgAudio},     {"webm", kgVideo},
    {"webp", kgImage},    {"wma", kgAudio},        {"wmv", kgVideo},     {"xls", kgDocument},
    {"xlsx", kgDocument}, {"xml", kgSource},       {"xz", kgArchive},    {"yaml", kgSource},
    {"yml", kgSource},    {"zip", kgArchive},      {"zst", kgArchive},
};

// Chosen by computation to stay apart in normal vision and under protanopia and
// deuteranopia (CIE76 ΔE of about 25 at the closest, the stripes averaged); the smaller
// entries are hatched in neutral greys, so that they read as no kind at all.
constexpr tKindGroupLook kLooks[] = {
    {kgImage, "Images", 0x66B3FA, 0x66B3FA},
    {kgVideo, "Video", 0x864BC4, 0x864BC4},
    {kgAudio, "Audio", 0x50AB82, 0x50AB82},
    {kgArchive, "Archives", 0xB67E00, 0xB67E00},
    {kgDocument, "Documents", 0xBC4C3A, 0xBC4C3A},
    {kgSource, "Source code", 0x9DE94D, 0x9DE94D},
    {kgProgram, "Programs and libraries", 0xCD5CA8, 0xCD5CA8},
    {kgOther, "Other", 0xCBCBD6, 0xCBCBD6},
    {kgFolderFiles, "Files of a folder", 0xE4D390, 0xE4D390},
    {kgSmaller, "Smaller entries", 0x6E6E6E, 0x3A3A3A},
};

// Requires strictly increasing extensions, so a duplicate fails the build as well as a misplaced
// entry; lower_bound in KindGroupOf depends on this order.
constexpr bool SortedByExtension() {
  for (size_t i = 1; i < std::size(kExtensions); ++i)
    if (std::string_view(kExtensions[i - 1].Extension) >= kExtensions[i].Extension) return false;
  return true;
}
static_assert(SortedByExtension());

}  // namespace

tKindGroup KindGroupOf(std::string_view name) {
  // The last dot decides: "backup.tar.gz" gives "gz" and kgArchive.
  const size_t dot = name.rfind('.');
  // A name that only starts with a dot (".profile") has no extension.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return kgOther;
  // Copied, as the lowered text cannot be written into the name's view.
  std::string extension(name.substr(dot + 1));
  // Lowered so that "PHOTO.JPG" can find "jpg", since the table holds lower case only.
  for (char& c : extension) c = LowerAscii(c);
  const auto* end = std::end(kExtensions);
  // The comparator compares each entry's C string with the key as text, through std::string's
  // operator<, not as pointers.
  const auto* found = std::lower_bound(
      std::begin(kExtensions), end, extension,
      [](const tExtension& entry, const std::string& key) { return entry.Extension < key; });
  // lower_bound only gives the first entry not below the key; "jp" lands on "jpeg", which does not
  // match, so it gives kgOther.
  return found != end && found->Extension == extension ? found->Group : kgOther;
}

// The span views the static table and stays valid for the program's life.
std::span<const tKindGroupLook> KindGroupLooks() { return kLooks; }

const tKindGroupLook& KindGroupLook(tKindGroup group) {
  // A linear search over the ten looks; a group without a look throws tError.
  for (const tKindGroupLook& look : kLooks)
    if (look.Group == group) return look;
  throw tError("KindGroupLook: no look for group " + std::to_string(int{group}));
}

}  // namespace quarv
