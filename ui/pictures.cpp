#include "ui/pictures.h"

#include "ui/pictures/about_picture.xpm"
#include "ui/pictures/distant_board.xpm"
#include "ui/pictures/distant_plates.xpm"
#include "ui/pictures/main_plate_l1.xpm"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>

namespace lumitrak::ui {
namespace {

bool readNumber(std::string_view& text, int& value) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// One colour line of one character per pixel, "K c #RRGGBB", into its table; false for any
// other form.
bool readColour(std::string_view line, std::array<QRgb, 256>& colours,
                std::array<bool, 256>& known) {
    constexpr std::string_view kKey = " c #";
    if (line.size() != 1 + kKey.size() + 6 || line.substr(1, kKey.size()) != kKey) {
        return false;
    }
    QRgb rgb = 0;
    for (const char c : line.substr(1 + kKey.size())) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return false;
        }
        rgb = rgb << 4U | static_cast<QRgb>(digit);
    }
    const auto key = static_cast<unsigned char>(line.front());
    colours[key] = 0xFF000000U | rgb;
    known[key] = true;
    return true;
}

// The pictures are XPM text of one character per pixel with every colour written #RRGGBB,
// read here straight into an opaque image: Qt's general reader took a tenth of a million
// instructions and more for each of these small pictures at start-up. The image is the one
// that reader gives, converted to RGB32; a picture of any other form is left to it.
QImage readPicture(const char* const xpm[]) {
    std::string_view header(xpm[0]);
    int width = 0;
    int height = 0;
    int count = 0;
    int perPixel = 0;
    if (!readNumber(header, width) || !readNumber(header, height) || !readNumber(header, count) ||
        !readNumber(header, perPixel) || perPixel != 1 || count > 256) {
        return {};
    }
    std::array<QRgb, 256> colours{};
    std::array<bool, 256> known{};
    for (int i = 1; i <= count; ++i) {
        if (!readColour(xpm[i], colours, known)) {
            return {};
        }
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + count + y];
        if (std::strlen(row) < static_cast<std::size_t>(width)) {
            return {};
        }
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (!known[key]) {
                return {};
            }
            pixels[x] = colours[key];
        }
    }
    return image;
}

QImage opaque(const char* const xpm[]) {
    QImage image = readPicture(xpm);
    return image.isNull() ? QImage(xpm).convertToFormat(QImage::Format_RGB32) : image;
}

} // namespace

QImage mainPlatePicture() {
    return opaque(main_plate_l1_xpm);
}
QImage distantPlatesPicture() {
    return opaque(distant_plates_xpm);
}
QImage distantBoardPicture() {
    return opaque(distant_board_xpm);
}
QImage aboutPicture() {
    return opaque(about_picture_xpm);
}

} // namespace lumitrak::ui
