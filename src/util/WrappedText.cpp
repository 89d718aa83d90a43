/*
 * Fills lines greedily word by word, starting a new line when the next word would pass width.
 */
#include "util/WrappedText.h"

namespace quarv {

std::string WrappedText(const std::string& text, size_t width) {
  std::string out, line;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    // Runs of blanks and leading or trailing blanks give empty words, which are skipped.
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line + "\n";
}

}  // namespace quarv
