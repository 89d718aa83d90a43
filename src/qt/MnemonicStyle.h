#pragma once
// The program's style: the one Qt chose, with a caption's mnemonic letter underlined below the
// font's descenders and a row of space between, instead of across them. At the windows' small
// fonts the usual underline crosses the tail of Q and the descenders of g, j, p, q and y, and
// "-Q" reads as "-O".
#include <QProxyStyle>

namespace quarv {

class tMnemonicStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                    bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// Makes the style the application's, once.
void UseMnemonicStyle();

}  // namespace quarv
