/*
 * Each font names a preferred family and a fallback, with a style hint so that Qt picks a similar
 * face when neither is installed.
 */
#include "qt/Fonts.h"

#include <QStringList>

namespace quarv {

namespace {

QFont FontOf(const QStringList& families, QFont::StyleHint hint) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  return font;
}

QFont SansSerif() { return FontOf({"MS Sans Serif", "Liberation Sans"}, QFont::SansSerif); }

}  // namespace

QFont GridFont() {
  QFont font = FontOf({"Courier New", "Liberation Mono"}, QFont::Monospace);
  // A pixel size does not scale with the screen's dots per inch, unlike the point size of
  // ParamFont.
  font.setPixelSize(11);
  return font;
}

QFont ParamFont() {
  QFont font = SansSerif();
  font.setPointSize(8);
  return font;
}

QFont DialogFont() {
  QFont font = SansSerif();
  font.setPixelSize(11);
  return font;
}

}  // namespace quarv
