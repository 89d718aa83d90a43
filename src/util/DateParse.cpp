/*
 * Reads a date and time from a text by consuming the format and the value together from the front.
 * tDateReader first replaces standard letters (c, ddddd, dddddd, t, tt) with the locale's formats,
 * takes AM/PM markers from the value before most items, reads one item, then trims blanks from
 * both. Build makes the tDateTime from the collected fields. StrWithFormatToDateTime raises the
 * message as tError and ignores unread text, while TryStrToDateTime accepts only readings that use
 * up the value.
 */
#include "util/DateParse.h"

#include <array>
#include <cstdint>
#include <string>

#include "util/AsciiText.h"
#include "util/Error.h"
#include "util/Utf8.h"

namespace quarv {

namespace {

constexpr std::string_view kPrefix = "StrWithFormatToDateTime: ";
// A real format expands a few times (c, ddddd, t, ...). A locale format that contains its
// own letter would expand forever, also where the items between read nothing (an empty
// literal, a separator of blanks), so the whole reading allows only so many.
constexpr int kMaxExpansions = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes the value and the format from the front. On failure Error() holds the message.
class tDateReader {
 public:
  // Only views and a reference are kept, so the value, format and locale must outlive the reader;
  // Original_ stays untrimmed for the conversion message.
  tDateReader(std::string_view value, std::string_view format, const tLocaleSettings& locale)
      : Original_(value), Value_(TrimBlanks(value)), Format_(TrimBlanks(format)), Locale_(locale) {}

  // Example with date separator "/": "d/M/yyyy" on "5/7/2013" gives Day 5 (the slash stops the
  // digits), Month 7 and Year 2013. Read leaves any unread text in Rest().
  bool Read() {
    while (!Format_.empty()) {
      if (!ExpandStandardFormats()) return false;
      if (Format_.empty()) break;
      if (BlankSeparatorItem()) {
        Format_.remove_prefix(1);
      } else {
        // Before a day or month name, "a" and "p" would take the first letter of a name that
        // begins with them.
        if (!StartsWithRun('d', 3) && !StartsWithRun('M', 3)) SkipAmPmMarkers();
        if (!ReadFormatItem()) return false;
      }
      // Items never read blanks themselves; this trim lets any number of blanks stand between
      // fields.
      Value_ = TrimBlanks(Value_);
      Format_ = TrimBlanks(Format_);
    }
    return Build();
  }

  tDateTime Result() const { return Result_; }
  std::string_view Rest() const { return Value_; }
  const std::string& Error() const { return Error_; }

 private:
  bool Fail(std::string_view what) {
    Error_ = std::string(kPrefix).append(what);
    return false;
  }

  bool Skip(std::string_view expected) {
    if (!StartsWithIgnoringCase(Value_, expected)) return false;
    Value_.remove_prefix(expected.size());
    return true;
  }

  // True for at least count letters; longer runs count too, so callers test the longest run first
  // (six d before five).
  bool StartsWithRun(char letter, size_t count) const {
    return Format_.size() >= count && Format_.find_first_not_of(letter) >= count;
  }

  // The rest is copied before OwnedFormat_ is replaced, because Format_ may view into OwnedFormat_
  // and would dangle afterwards.
  void ReplaceFormatFront(size_t count, std::string_view expansion) {
    std::string expanded(expansion);
    expanded.append(Format_.substr(count));
    OwnedFormat_ = std::move(expanded);
    Format_ = OwnedFormat_;
  }

  // Loops because an expansion may itself begin with a standard letter. Expansions_ is never
  // reset, so sixteen expansions are allowed for the whole reading, and the seventeenth fails with
  // the format's first character.
  bool ExpandStandardFormats() {
    for (;; ++Expansions_) {
      if (Expansions_ == kMaxExpansions)
        return Fail(std::string("Invalid Format ").append(FirstUtf8Character(Format_)));
      if (StartsWithRun('c', 1))
        ReplaceFormatFront(1, Locale_.ShortDateFormat + " " + Locale_.LongTimeFormat);
      else if (StartsWithRun('d', 6))
        ReplaceFormatFront(6, Locale_.LongDateFormat);
      else if (StartsWithRun('d', 5))
        ReplaceFormatFront(5, Locale_.ShortDateFormat);
      else if (StartsWithRun('t', 2))
        ReplaceFormatFront(2, Locale_.LongTimeFormat);
      else if (StartsWithRun('t', 1))
        ReplaceFormatFront(1, Locale_.ShortTimeFormat);
      else
        return true;
    }
  }

  // "am" is tried before "a" so that both letters go. Passes repeat until no marker matches, and a
  // flag once set stays set for the whole reading.
  void SkipAmPmMarkers() {
    const std::string_view am = Locale_.TimeAMString;
    const std::string_view pm = Locale_.TimePMString;
    bool skipped = true;
    while (skipped) {
      skipped = false;
      for (std::string_view marker : {std::string_view("am"), am, std::string_view("a")})
        if (!marker.empty() && Skip(marker)) skipped = Am_ = true;
      for (std::string_view marker : {std::string_view("pm"), pm, std::string_view("p")})
        if (!marker.empty() && Skip(marker)) skipped = Pm_ = true;
    }
  }

  // An unsigned number from the first maxChars characters; a sign makes the field missing.
  bool ReadNumber(size_t maxChars, uint16_t& field) {
    // Only the first maxChars characters count: "0507" with two gives 5 and leaves "07". Four
    // digits at most still fit uint16_t.
    const std::string_view head = Value_.substr(0, maxChars);
    size_t digits = 0;
    unsigned number = 0;
    while (digits < head.size() && IsDigit(head[digits]))
      number = number * 10 + static_cast<unsigned>(head[digits++] - '0');
    if (digits == 0) return false;
    field = static_cast<uint16_t>(number);
    Value_.remove_prefix(digits);
    return true;
  }

  // "dd", "MM", "hh" ... lose both letters, a single letter only itself.
  void DropFieldLetters() {
    Format_.remove_prefix(Format_.size() >= 2 && Format_[0] == Format_[1] ? 2 : 1);
  }

  bool ReadNumberField(size_t maxChars, uint16_t& field, std::string_view missing) {
    if (!ReadNumber(maxChars, field)) return Fail(missing);
    DropFieldLetters();
    return true;
  }

  template <size_t N>
  bool SkipName(const std::array<std::string, N>& names, uint16_t* position) {
    for (size_t k = 0; k < N; ++k) {
      if (Skip(names[k])) {
        if (position != nullptr) *position = static_cast<uint16_t>(k + 1);
        return true;
      }
    }
    return false;
  }

  // A literal runs to the next quote of the same kind, and its text must stand at the front of the
  // value.
  bool ReadLiteral() {
    const char quote = Format_.front();
    const size_t closing = Format_.find(quote, 1);
    if (closing == std::string_view::npos) return Fail("unterminated literal");
    const std::string_view literal = Format_.substr(1, closing - 1);
    Format_.remove_prefix(closing + 1);
    return Skip(literal) || Fail("literal not found");
  }

  // The value was trimmed after the field before: blanks at the ends of the separator are
  // gone from it already.
  bool SkipSeparator(std::string_view separator, std::string_view missing) {
    return Skip(TrimBlanks(separator)) || Fail(missing);
  }

  // A separator of blanks (or none) was taken from the value by that trim, so its place in
  // the format has nothing left to read, not even an AM/PM marker: the next field's text
  // ("April") stands there.
  bool BlankSeparatorItem() const {
    return (Format_.front() == '/' && TrimBlanks(Locale_.DateSeparator).empty()) ||
           (Format_.front() == ':' && TrimBlanks(Locale_.TimeSeparator).empty());
  }

  // Day names are only checked. No weekday is stored, so Day_ stays 0 unless a numeric day is
  // read.
  bool ReadDay() {
    if (StartsWithRun('d', 4)) {
      Format_.remove_prefix(4);
      return SkipName(Locale_.LongDayNames, nullptr) || Fail("no LongDayName");
    }
    if (StartsWithRun('d', 3)) {
      Format_.remove_prefix(3);
      return SkipName(Locale_.ShortDayNames, nullptr) || Fail("no ShortDayName");
    }
    return ReadNumberField(2, Day_, "no Day");
  }

  bool ReadMonth() {
    if (StartsWithRun('M', 4)) {
      Format_.remove_prefix(4);
      return SkipName(Locale_.LongMonthNames, &Month_) || Fail("no LongMonthName");
    }
    if (StartsWithRun('M', 3)) {
      Format_.remove_prefix(3);
      return SkipName(Locale_.ShortMonthNames, &Month_) || Fail("no ShortMonthName");
    }
    return ReadNumberField(2, Month_, "no Month");
  }

  // yyyy reads up to four digits and adds no century ("85" stays year 85). y and yy read two
  // digits and place them in a century: 70 gives 2070, 71 gives 1971.
  bool ReadYear() {
    if (StartsWithRun('y', 4)) {
      if (!ReadNumber(4, Year_)) return Fail("no Year");
      Format_.remove_prefix(4);
      return true;
    }
    if (!ReadNumberField(2, Year_, "no Year")) return false;
    Year_ += Year_ <= 70 ? 2000 : 1900;
    return true;
  }

  // Up to three digits are read for any run; zzz drops three letters, any other run drops one.
  bool ReadMSec() {
    if (!ReadNumber(3, MSec_)) return Fail("no MSec");
    Format_.remove_prefix(StartsWithRun('z', 3) ? 3 : 1);
    return true;
  }

  // The marker itself was taken from the value before; here only the format moves on.
  bool SkipAmPmToken() {
    for (std::string_view token : {"am/pm", "ampm", "ap"}) {
      if (StartsWithIgnoringCase(Format_, token)) {
        Format_.remove_prefix(token.size());
        return true;
      }
    }
    return InvalidFormat();
  }

  bool InvalidFormat() {
    return Fail(std::string("Invalid Format ").append(FirstUtf8Character(Format_)));
  }

  // Any other character must begin the locale's date separator, which is tried first, or its time
  // separator, such as "." or "-".
  bool SkipLocaleSeparator() {
    const std::string_view date = Locale_.DateSeparator;
    const std::string_view time = Locale_.TimeSeparator;
    if (!date.empty() && Format_.starts_with(date)) {
      Format_.remove_prefix(date.size());
      return SkipSeparator(date, "no DateSeparator");
    }
    if (!time.empty() && Format_.starts_with(time)) {
      Format_.remove_prefix(time.size());
      return SkipSeparator(time, "no TimeSeparator");
    }
    return InvalidFormat();
  }

  // Field readers drop their own letters from the format; the separator cases drop theirs here.
  bool ReadFormatItem() {
    switch (Format_.front()) {
      case '"':
      case '\'':
        return ReadLiteral();
      case '/':
        Format_.remove_prefix(1);
        return SkipSeparator(Locale_.DateSeparator, "no DateSeparator");
      case ':':
        Format_.remove_prefix(1);
        return SkipSeparator(Locale_.TimeSeparator, "no TimeSeparator");
      case 'd':
        return ReadDay();
      case 'M':
        return ReadMonth();
      case 'y':
        return ReadYear();
      case 'h':
        return ReadNumberField(2, Hour_, "no Hour");
      case 'm':
      case 'n':
        return ReadNumberField(2, Minute_, "no Minute");
      case 's':
        return ReadNumberField(2, Second_, "no Second");
      case 'z':
        return ReadMSec();
      case 'a':
      case 'A':
        return SkipAmPmToken();
      default:
        return SkipLocaleSeparator();
    }
  }

  // PM adds 12 except to 12, and AM turns 12 into 0 (3 PM gives 15, 12 AM gives 0). PM wins when
  // both were read, and 13 PM gives 25, which fails. With no day and no month the result is the
  // time alone; otherwise year 0, as when no year was read, fails TryEncodeDate.
  bool Build() {
    int hour = Hour_;
    if (Pm_) {
      if (hour != 12) hour += 12;
    } else if (Am_ && hour == 12) {
      hour = 0;
    }
    tDateTime time = 0;
    if (!TryEncodeTime(hour, Minute_, Second_, MSec_, time)) return FailConversion();
    if (Day_ == 0 && Month_ == 0) {
      Result_ = time;
      return true;
    }
    tDateTime date = 0;
    if (!TryEncodeDate(Year_, Month_, Day_, date)) return FailConversion();
    Result_ = ComposeDateTime(date, time);
    return true;
  }

  bool FailConversion() {
    std::string message(1, '\'');
    message.append(Original_).append("' is not a valid date and time");
    Error_ = std::move(message);
    return false;
  }

  std::string_view Original_;
  std::string_view Value_;
  std::string_view Format_;
  std::string OwnedFormat_;  // the format once a standard format was expanded into it
  const tLocaleSettings& Locale_;
  uint16_t Year_ = 0, Month_ = 0, Day_ = 0, Hour_ = 0, Minute_ = 0, Second_ = 0, MSec_ = 0;
  bool Am_ = false, Pm_ = false;
  int Expansions_ = 0;
  tDateTime Result_ = 0;
  std::string Error_;
};

}  // namespace

tDateTime StrWithFormatToDateTime(std::string_view value, std::string_view format,
                                  const tLocaleSettings& locale) {
  tDateReader reader(value, format, locale);
  if (!reader.Read()) throw tError(reader.Error());
  return reader.Result();
}

bool TryStrToDateTime(std::string_view value, const tLocaleSettings& locale, tDateTime& result) {
  const std::string& date = locale.ShortDateFormat;
  // A reading counts only when it uses up the value. With times "h:nn:ss" and "h:nn", a text
  // ending "10:20:30" leaves ":30" under the short one, and one ending "10:20" misses the long
  // one's second separator. A date alone fits only the last.
  for (const std::string& format :
       {date + " " + locale.LongTimeFormat, date + " " + locale.ShortTimeFormat, date}) {
    tDateReader reader(value, format, locale);
    if (reader.Read() && reader.Rest().empty()) {
      result = reader.Result();
      return true;
    }
  }
  return false;
}

}  // namespace quarv
