/*
 * Builds the listing's help text for --help and for the man page from the same constant
 * paragraphs. ListingHelp wraps each paragraph to kWidth columns and adds the shell lines indented
 * but not wrapped. ListingManPage passes the same paragraphs through RoffText into REPORT,
 * COMPARING and ATTRIBUTES sections. Both end with the attribute letters from
 * AttributeLettersHere, the table the attribute column uses, so the help cannot drift from the
 * column.
 */
#include "output/report/ListingHelp.h"

#include "output/report/Listing.h"
#include "util/RoffText.h"
#include "util/WrappedText.h"

namespace quarv {

namespace {

constexpr const char* kReport =
    "The report (-W) has one line per row of the listing, its cells separated by tabs and each "
    "line ending with CR LF: the titles, the rows, then the summary (-N leaves titles and "
    "summary out). It takes the place of the named file only when the run ends without Stop "
    "and without a failure; until then the file keeps the report it had. A stream, device or "
    "FIFO (-W:- is standard output) gets nothing from a run stopped before its report, and "
    "the whole report otherwise.";
constexpr const char* kSizes =
    "Sizes are apparent sizes (the bytes a file holds, not the blocks it takes; --disk-usage "
    "counts the blocks), and a file with several names (hard links) counts once for each name "
    "(--links=once: at its first name only). KBytes are bytes divided by 1024 and rounded to "
    "the nearest. Hidden files are those whose names begin with \".\"; the "
    "summary counts them apart.";
constexpr const char* kCompare =
    "With --compare=REPORT the listing has a Change column right of the size: the new size "
    "less the one in REPORT, always signed, in KBytes when either side is. Rows match by "
    "their path below the listed folder (folders with folders, files with files); an entry "
    "REPORT did not have shows its whole size, and one gone since has a row of its own with "
    "an empty size and its old size as a negative change. The summary adds the change of the "
    "total since REPORT was written and, where both list files, the bytes of the new and of "
    "the gone files. A report kept each night (cron needs its % as \\%) compares each one "
    "with the last:";
// Shell lines shown verbatim in both outputs; ${last:+...} expands to the --compare option only
// when an earlier report was found.
constexpr const char* kNightly[] = {
    "last=$(ls /var/lib/quarv/*.txt | tail -1)",
    "quarv -FE ${last:+--compare=\"$last\"} -W:/var/lib/quarv/$(date +%F).txt /data"};
// Column width the --help paragraphs are wrapped to; the man page leaves filling to roff.
constexpr size_t kWidth = 88;
constexpr const char* kLetters = "The attribute column (-B) shows these letters:";

}  // namespace

std::string ListingHelp() {
  std::string help = WrappedText(kReport, kWidth) + "\n" + WrappedText(kSizes, kWidth) + "\n" +
                     WrappedText(kCompare, kWidth);
  // Command lines are appended as they stand, never wrapped, so a shell command is not broken
  // across lines.
  for (const char* line : kNightly) {
    help += "  ";
    help += line;
    help += '\n';
  }
  help += '\n';
  help += WrappedText(kLetters, kWidth);
  // One line per letter: two spaces, the letter, two spaces, then its meaning.
  for (const auto& [letter, meaning] : AttributeLettersHere())
    help += std::string("  ") + letter + "  " + meaning + "\n";
  return help;
}

std::string ListingManPage() {
  std::string man = ".SH REPORT\n" + RoffText(kReport) + "\n.PP\n" + RoffText(kSizes) + "\n";
  man += ".SH COMPARING\n" + RoffText(kCompare) + "\n.PP\n.nf\n";
  // Between .nf and .fi roff neither fills nor joins lines, so each command keeps its own line.
  for (const char* line : kNightly) man += RoffText(line) + "\n";
  man += ".fi\n";
  man += ".SH ATTRIBUTES\n" + RoffText(kLetters) + "\n";
  for (const auto& [letter, meaning] : AttributeLettersHere())
    man += ".TP\n.B " + std::string(1, letter) + "\n" + RoffText(meaning) + "\n";
  return man;
}

}  // namespace quarv
