#include "ui/fonts.h"

namespace lumitrak::ui {

QFont Fonts::sansSerif(int pixelSize, bool bold, bool underline) const {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont Fonts::heavy(int pixelSize) const {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Black);
    return font;
}

} // namespace lumitrak::ui
