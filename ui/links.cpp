#include "ui/links.h"

#include <QDesktopServices>

namespace lumitrak::ui {

QString homePageText() {
    return QStringLiteral(LUMITRAK_HOME_PAGE);
}

QString contactText() {
    return QStringLiteral(LUMITRAK_CONTACT);
}

QUrl homePageUrl() {
    return QUrl(homePageText(), QUrl::StrictMode);
}

QUrl contactUrl() {
    return QUrl(QStringLiteral("mailto:") + contactText(), QUrl::StrictMode);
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
