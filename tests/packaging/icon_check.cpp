// Checks installed icons against the About window's picture: each file is a PNG of its
// theme size, and every pixel equals the picture's pixel under it when the picture is
// enlarged by the whole factor size / 32 without smoothing.
//   packaging_icon_check HICOLOR_DIR ICON_NAME SIZE...
#include "ui/pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Returns the number of faults found in one icon, after printing them.
int checkIcon(const QString& path, int size, const QImage& picture) {
    // The first test that fails ends the function with 1, so a file adds at most one fault however
    // many of its pixels differ.
    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QImage read = reader.read();
    if (read.isNull()) {
        std::printf("FAIL %s: cannot be read (%s)\n", qPrintable(path),
                    qPrintable(reader.errorString()));
        return 1;
    }
    if (format != "png") {
        std::printf("FAIL %s: the file is %s, not PNG\n", qPrintable(path), format.constData());
        return 1;
    }
    if (read.width() != size || read.height() != size) {
        std::printf("FAIL %s: %dx%d instead of %dx%d\n", qPrintable(path), read.width(),
                    read.height(), size, size);
        return 1;
    }

    // Both images are compared in the same 32-bit format, so a PNG stored with a palette or
    // without alpha is judged by its pixel values, not by its storage.
    const QImage icon = read.convertToFormat(QImage::Format_ARGB32);
    // main lets through just positive multiples of the picture's width, so the division is exact
    // and the factor at least 1; a factor of 0 would divide by zero below.
    const int factor = size / picture.width();
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division maps a block of factor by factor icon pixels to one picture pixel.
            // At size 128 the factor is 4: columns 4 to 7 read picture column 1, and column 127
            // reads column 31, the last.
            const QRgb expected = picture.pixel(x / factor, y / factor);
            const QRgb actual = icon.pixel(x, y);
            if (actual != expected) {
                if (wrong == 0) {
                    std::printf("FAIL %s: pixel (%d, %d) is #%08x, the picture's (%d, %d) "
                                "is #%08x\n",
                                qPrintable(path), x, y, actual, x / factor, y / factor, expected);
                }
                ++wrong;
            }
        }
    }
    if (wrong > 0) {
        std::printf("FAIL %s: %d of %d pixels differ\n", qPrintable(path), wrong, size * size);
        return 1;
    }
    std::printf("ok   %s: %dx%d, the picture enlarged %d times\n", qPrintable(path), size, size,
                factor);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fputs("Usage: packaging_icon_check HICOLOR_DIR ICON_NAME SIZE...\n", stderr);
        return 2;
    }

    const QImage picture = lumitrak::ui::aboutPicture().convertToFormat(QImage::Format_ARGB32);
    // A null picture has width 0, so this test must come before the remainder taken in the loop.
    if (picture.size() != QSize(32, 32)) {
        std::printf("FAIL the About picture is %dx%d, not 32x32\n", picture.width(),
                    picture.height());
        return 1;
    }

    int faults = 0;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int size = args.at(i).toInt();
        // toInt gives 0 for text that is not a number, so such an argument ends here too. Size 48
        // leaves a remainder of 16 and is refused, and the loop goes on to the next size.
        if (size <= 0 || size % picture.width() != 0) {
            std::printf("FAIL size %s is not a multiple of 32\n", qPrintable(args.at(i)));
            ++faults;
            continue;
        }
        const QString path =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(args.at(1)).arg(size).arg(args.at(2));
        faults += checkIcon(path, size, picture);
    }
    return faults == 0 ? 0 : 1;
}
