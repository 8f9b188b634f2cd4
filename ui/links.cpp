#include "ui/links.h"

#include <QDesktopServices>

namespace lumitrak::ui {

QUrl homePageUrl() {
    return QUrl(QStringLiteral(LUMITRAK_HOME_PAGE), QUrl::StrictMode);
}

QUrl contactUrl() {
    return QUrl(QStringLiteral("mailto:" LUMITRAK_CONTACT), QUrl::StrictMode);
}

QUrl linkTarget(LinkId link) {
    switch (link) {
    case LinkId::HomePage:
    case LinkId::AboutHomePage:
        break;
    case LinkId::Contact:
        return contactUrl();
    }
    return homePageUrl();
}

void openLink(const QUrl& target) {
    // The desktop services start the opener directly with the URL as its one argument,
    // never through a shell; whether it succeeded changes nothing here.
    QDesktopServices::openUrl(target);
}

} // namespace lumitrak::ui
