/*
 * Draws item text through the wrapped style. For a single-line caption with a marked letter, it
 * hides Qt's own mnemonic underline and paints a bar under that letter, lower down. Shown yields
 * the displayed text and the index of the marked letter.
 */
#include "qt/MnemonicStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>

namespace quarv {

namespace {

// The caption as it is shown ("&&" as "&"), and where its first marked letter stands in it
// (-1: none).
QString Shown(const QString& caption, qsizetype& marked) {
  QString shown;
  marked = -1;
  for (qsizetype at = 0; at < caption.size(); ++at) {
    // Example: "Sa&ve && exit" becomes "Save & exit" with marked 2. A trailing lone "&" is kept as
    // it stands.
    if (caption[at] == u'&' && at + 1 < caption.size()) {
      ++at;
      if (caption[at] != u'&' && marked < 0) marked = shown.size();
    }
    shown += caption[at];
  }
  return shown;
}

}  // namespace

void tMnemonicStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                  const QPalette& palette, bool enabled, const QString& text,
                                  QPalette::ColorRole textRole) const {
  qsizetype marked = -1;
  const QString shown = Shown(text, marked);
  // Captions without a mark, or spanning lines, go to the base style unchanged.
  if (!(flags & Qt::TextShowMnemonic) || marked < 0 || shown.contains(u'\n')) {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    return;
  }
  const int plain = (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic;
  QProxyStyle::drawItemText(painter, rect, plain, palette, enabled, text, textRole);
  const QFontMetrics metrics = painter->fontMetrics();
  // Measuring with the same flags finds where alignment placed the text inside rect.
  const QRect drawn = metrics.boundingRect(rect, plain, text);
  const int left = drawn.left() + metrics.horizontalAdvance(shown.left(marked));
  // The baseline's row holds ink; the descenders reach descent rows below it; then one free.
  const int below = drawn.top() + metrics.ascent() + metrics.descent() + 2;
  const QColor color =
      textRole == QPalette::NoRole ? painter->pen().color() : palette.color(textRole);
  painter->fillRect(
      QRect(left, below, metrics.horizontalAdvance(shown.mid(marked, 1)), metrics.lineWidth()),
      color);
}

void UseMnemonicStyle() {
  // A style that is already wrapped is not wrapped again.
  if (dynamic_cast<const tMnemonicStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new tMnemonicStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace quarv
