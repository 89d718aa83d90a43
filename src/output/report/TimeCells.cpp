/*
 * Turns a cell's stored file time into local-time text for display, or into a UTC instant for
 * sorting.
 */
#include "output/report/TimeCells.h"

#include "platform/FileTime.h"
#include "util/DateTime.h"
#include "util/PrintableText.h"

namespace quarv {

void tTimeCellText::Text(int64_t fileTime, std::string& text) const {
  FormatDateTimeInto(text, Format_, FileTimeToLocalDateTime(fileTime), Locale_);
  // Checked first, so text without control characters is kept as formatted.
  if (HasControlCharacter(text)) text = PrintableText(text);
}

double tTimeCellText::Value(int64_t fileTime) const { return FileTimeToUtcDateTime(fileTime); }

}  // namespace quarv
