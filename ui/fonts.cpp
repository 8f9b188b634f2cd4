/*
 * Turns a size and style, or a layout's font, into a QFont of the substitute faces.
 */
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
    // The weight picks Lato's Black face, so the layout's bold and underline are not passed on for
    // heavy text.
    font.setWeight(QFont::Black);
    return font;
}

QFont Fonts::font(const layout::Font& font) const {
    switch (font.face) {
    case layout::Face::Heavy:
        return heavy(font.pixels);
    case layout::Face::SansSerif:
        break;
    }
    return sansSerif(font.pixels, font.bold, font.underline);
}

} // namespace lumitrak::ui
