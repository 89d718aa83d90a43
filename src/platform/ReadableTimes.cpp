// The time cells' formats: the locale's short date and long time formats, made such that a
// cell written with them reads back to the same second.
#include <algorithm>
#include <string_view>

#include "platform/Locale.h"
#include "util/AsciiText.h"
#include "util/DateRoundTrip.h"
#include "util/Utf8.h"

namespace quarv {

namespace {

// The first character of a UTF-8 text, A to Z folded.
std::string FirstCharacter(std::string_view text) {
  std::string first(FirstUtf8Character(text));
  for (char& c : first) c = LowerAscii(c);
  return first;
}

// The reader takes a marker from the front of the text before each field, trying "am",
// the AM string, "a", "pm", the PM string and "p": markers that are empty, equal or that
// begin alike cannot be told apart.
bool MarkersTellApart(const std::string& am, const std::string& pm) {
  return !am.empty() && !pm.empty() && FirstCharacter(am) != FirstCharacter(pm);
}

// Quoted words of the format that the reader would take for a marker are left out: it
// would skip their first letters as one.
std::string WithoutMarkerLiterals(const std::string& format, const tLocaleSettings& locale) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const char quote = format[i];
    const size_t closing =
        quote == '"' || quote == '\'' ? format.find(quote, i + 1) : std::string::npos;
    if (closing == std::string::npos) {
      out += format[i++];
      continue;
    }
    const std::string_view literal = std::string_view(format).substr(i + 1, closing - i - 1);
    bool marker = false;
    for (std::string_view m :
         {std::string_view("a"), std::string_view("p"), std::string_view(locale.TimeAMString),
          std::string_view(locale.TimePMString)}) {
      marker = marker || (!m.empty() && StartsWithIgnoringCase(literal, m));
    }
    if (!marker) out.append(format, i, closing + 1 - i);
    i = closing + 1;
  }
  return out;
}

// Day, month and year of the locale's date format as numbers, in its order.
std::string NumericDate(const std::string& dateStrftime, const std::string& separator) {
  const std::string format = ExpandStrftimeComposites(dateStrftime);
  size_t day = std::string::npos, month = day, year = day;
  for (size_t i = format.find('%'); i != std::string::npos; i = format.find('%', i + 1)) {
    const size_t at = format.find_first_not_of("-_0^#EO", i + 1);
    if (at == std::string::npos) break;
    const auto is = [&](std::string_view letters) {
      return letters.find(format[at]) != std::string_view::npos;
    };
    size_t* first = is("de") ? &day : is("mbBh") ? &month : is("Yy") ? &year : nullptr;
    if (first != nullptr) *first = std::min(*first, i);
    i = at;
  }
  const std::string& s = separator;
  if (month < day && day < year) return "%m" + s + "%d" + s + "%Y";
  if (day < month && month < year) return "%d" + s + "%m" + s + "%Y";
  return "%Y" + s + "%m" + s + "%d";
}

class tDeriver {
 public:
  explicit tDeriver(tLocaleSettings& settings) : Settings_(settings) {}

  // Sets the formats from strftime ones; true when the cells then read back.
  bool Try(const std::string& date, const std::string& time) {
    bool dropped = false;
    const auto convert = [&](const std::string& format) {
      const std::string converted =
          StrftimeToFormat(format, Settings_.DateSeparator, Settings_.TimeSeparator);
      const std::string readable = WithoutMarkerLiterals(converted, Settings_);
      dropped = dropped || readable != converted;
      return std::string(TrimBlanks(readable));
    };
    Settings_.ShortDateFormat = convert(date);
    Settings_.LongTimeFormat = convert(time);
    Settings_.ShortTimeFormat = convert(WithoutSeconds(time));
    WordsDropped = dropped;
    return FormatReadsBack(DateTimeCellFormat(Settings_), Settings_);
  }
  bool WordsDropped = false;

 private:
  tLocaleSettings& Settings_;
};

}  // namespace

tTimeFormatNotes DeriveTimeFormats(const std::string& dateStrftime, const std::string& timeStrftime,
                                   tLocaleSettings& settings) {
  tTimeFormatNotes notes;
  const std::string date = ExpandStrftimeComposites(dateStrftime);
  std::string time = ExpandStrftimeComposites(timeStrftime);
  settings.DateSeparator = FirstSeparator(date, "/");
  settings.TimeSeparator = FirstSeparator(time, ":");
  notes.FourDigitYears = HasConversion(date, "y");
  if (HasConversion(time, "pP") &&
      !MarkersTellApart(settings.TimeAMString, settings.TimePMString)) {
    time = ReplaceConversions(time, "pP", "");
    notes.TwentyFourHours = true;
  }
  if (!HasConversion(time, "S")) {
    time = WithSeconds(time, settings.TimeSeparator);
    notes.SecondsAdded = true;
  }
  tDeriver deriver(settings);
  if (deriver.Try(date, time)) {
    notes.WordsDropped = deriver.WordsDropped;
    return notes;
  }
  // The reader takes the first name that the text begins with: names that begin with
  // another name cannot all be read.
  notes.NamesAsNumbers = true;
  if (deriver.Try(ReplaceConversions(ReplaceConversions(date, "bBh", "%m"), "aA", ""), time)) {
    notes.WordsDropped = deriver.WordsDropped;
    return notes;
  }
  // The nearest that every locale reads: numbers in the locale's order, 24 hours.
  notes.NumbersOnly = true;
  notes.TwentyFourHours = notes.TwentyFourHours || HasConversion(time, "pP");
  if (!deriver.Try(NumericDate(date, settings.DateSeparator), "%H:%M:%S")) {
    settings.DateSeparator.assign(1, '-');
    settings.TimeSeparator.assign(1, ':');
    deriver.Try("%Y-%m-%d", "%H:%M:%S");
  }
  return notes;
}

}  // namespace quarv
