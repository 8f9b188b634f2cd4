// Writes the program's icon at one size of the desktop's icon theme: the About window's
// picture enlarged by a whole factor without smoothing, so the pixel art stays sharp.
//   lumitrak-icons SIZE OUTPUT.png
#include "ui/pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("Usage: lumitrak-icons SIZE OUTPUT.png\n", stderr);
        return 2;
    }

    const QImage picture = lumitrak::ui::aboutPicture();
    bool isNumber = false;
    const int size = args.at(1).toInt(&isNumber);
    // A fractional factor would make some source pixels wider than others.
    if (!isNumber || size <= 0 || size % picture.width() != 0 || size % picture.height() != 0) {
        std::fprintf(stderr, "lumitrak-icons: the size must be a multiple of %dx%d\n",
                     picture.width(), picture.height());
        return 2;
    }

    const QImage icon = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icon.save(args.at(2), "PNG")) {
        std::fprintf(stderr, "lumitrak-icons: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
