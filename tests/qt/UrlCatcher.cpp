/*
 * Registers itself as the desktop handler for each scheme given, routed to its Open slot, and
 * unregisters those schemes when destroyed.
 */
#include "UrlCatcher.h"

#include <QDesktopServices>

namespace quarv::test {

tUrlCatcher::tUrlCatcher(const QStringList& schemes) : Schemes_(schemes) {
  for (const QString& scheme : Schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

tUrlCatcher::~tUrlCatcher() {
  for (const QString& scheme : Schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace quarv::test
