#pragma once
// Stands in for the desktop: receives every address that the shell open hands over for its
// schemes, while it lives.
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace quarv::test {

class tUrlCatcher : public QObject {
  Q_OBJECT

 public:
  explicit tUrlCatcher(const QStringList& schemes);
  ~tUrlCatcher() override;

  std::vector<QUrl> Urls;

 public slots:
  void Open(const QUrl& url) { Urls.push_back(url); }

 private:
  QStringList Schemes_;
};

}  // namespace quarv::test
