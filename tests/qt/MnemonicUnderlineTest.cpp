// Mnemonic underlines at the parameter window's font lie below their letters with a row of
// space between, so that Q keeps its tail and g, j, p, q and y their descenders: "-Q" no longer
// reads as "-O".
#include <QCheckBox>
#include <QImage>
#include <string>

#include "QtHarness.h"
#include "qt/Fonts.h"

namespace quarv::test {
namespace {

// A check box with the caption at the parameter window's font, as it is painted.
QImage Painted(const QString& caption) {
  QCheckBox box(caption);
  box.setFont(ParamFont());
  box.resize(80, 20);
  return box.grab().toImage();
}

bool Ink(QRgb pixel) { return qGray(pixel) < 160; }

TEST(MnemonicUnderline, LeavesARowBetweenItselfAndTheLetter) {
  const tQtApplication app;  // the program's style
  for (const char letter : std::string("QJgjpqy")) {
    SCOPED_TRACE(std::string(1, letter));
    const QImage marked = Painted(QString("-&") + letter), plain = Painted(QString("-") + letter);
    ASSERT_EQ(marked.size(), plain.size());
    QRect line;  // where the two differ: the underline
    for (int y = 0; y < marked.height(); ++y)
      for (int x = 0; x < marked.width(); ++x)
        if (marked.pixel(x, y) != plain.pixel(x, y)) line |= QRect(x, y, 1, 1);
    ASSERT_FALSE(line.isEmpty()) << "no underline";
    for (int y = line.top() - 1; y <= line.bottom(); ++y)
      for (int x = line.left(); x <= line.right(); ++x)
        EXPECT_FALSE(Ink(plain.pixel(x, y))) << "the letter at " << x << "," << y;
  }
}

}  // namespace
}  // namespace quarv::test
