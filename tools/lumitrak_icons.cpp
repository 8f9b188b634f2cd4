// Writes the program's icon at one size of the desktop's icon theme: the About window's
// picture enlarged by a whole factor without smoothing, so the pixel art stays sharp. With
// --maskable, the icon a phone may cut to any shape: the picture enlarged by the largest whole
// factor that keeps it inside the circle every cut leaves (four fifths of the icon across),
// centred on the colour given.
//   lumitrak-icons SIZE OUTPUT.png
//   lumitrak-icons --maskable COLOUR SIZE OUTPUT.png
#include "ui/pictures.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kUsage = "Usage: lumitrak-icons SIZE OUTPUT.png\n"
                               "       lumitrak-icons --maskable COLOUR SIZE OUTPUT.png\n";

// The share of a maskable icon's width that no platform's cut reaches into.
constexpr double kSafeDiameter = 0.8;

// The largest whole factor at which the picture's corners stay inside the safe circle.
int maskableFactor(const QImage& picture, int size) {
    const double diagonal = std::hypot(picture.width(), picture.height());
    return static_cast<int>(std::floor(kSafeDiameter * size / diagonal));
}

QImage maskable(const QImage& picture, int size, const QColor& background) {
    const int factor = maskableFactor(picture, size);
    const QImage enlarged = picture.scaled(picture.width() * factor, picture.height() * factor,
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage icon(size, size, QImage::Format_RGB32);
    icon.fill(background);
    QPainter painter(&icon);
    painter.drawImage((size - enlarged.width()) / 2, (size - enlarged.height()) / 2, enlarged);
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QColor background;
    const bool isMaskable = !args.isEmpty() && args.first() == QStringLiteral("--maskable");
    if (isMaskable && args.size() == 4) {
        background = QColor::fromString(args.at(1));
        args = args.mid(2);
    }
    if (args.size() != 2 || (isMaskable && !background.isValid())) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const QImage picture = lumitrak::ui::aboutPicture();
    bool isNumber = false;
    const int size = args.at(0).toInt(&isNumber);
    QImage icon;
    if (isMaskable) {
        if (!isNumber || maskableFactor(picture, size) < 1) {
            std::fputs("lumitrak-icons: the size leaves no room for the picture\n", stderr);
            return 2;
        }
        icon = maskable(picture, size, background);
    } else {
        // A fractional factor would make some source pixels wider than others.
        if (!isNumber || size <= 0 || size % picture.width() != 0 || size % picture.height() != 0) {
            std::fprintf(stderr, "lumitrak-icons: the size must be a multiple of %dx%d\n",
                         picture.width(), picture.height());
            return 2;
        }
        icon = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (!icon.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "lumitrak-icons: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
