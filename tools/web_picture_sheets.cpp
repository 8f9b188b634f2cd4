/*
 * Gathers drawn pictures, packs them into one PNG per ratio and writes a stylesheet that finds
 * each of them again. recordingRatio_ tells two kinds of run apart: in a recording run add() only
 * saves numbered files, while in the other add() draws the first ratio itself, reads the rest from
 * such files and keeps each distinct look once in pictures_. The runs are matched by the count in
 * drawn_ alone, so they must add the same pictures in the same order. write() then packs whatever
 * has been kept and saves the stylesheet last.
 */
#include "tools/web_picture_sheets.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace lumitrak::web {
namespace {

// Logical pixels around each picture in the sheet, filled with the picture's own edge, so
// that a window scaled down never shows a neighbour's edge where its box ends.
constexpr int kMargin = 1;

bool paintsNothing(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

// A key for comparing looks: equal bytes mean equal pictures. The size goes in front because the
// pixels alone can't tell a 2 by 3 picture from a 3 by 2 one of the same colour. At four bytes a
// pixel the lines have no padding, so no stray bytes enter the key.
QByteArray bytesOf(const QImage& image) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes = QByteArray::number(plain.width()) + 'x' + QByteArray::number(plain.height());
    bytes.append(reinterpret_cast<const char*>(plain.constBits()), plain.sizeInBytes());
    return bytes;
}

// A picture of at most 256 colours (most are) in an exact palette, which PNG stores in a
// quarter of the room; any other as it is.
QImage forPng(const QImage& image) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> table;
    std::map<QRgb, int> index;
    for (int y = 0; y < plain.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            // A new colour gets the table's present length as its index, which is where the append
            // below puts it. A colour seen before leaves both as they were.
            if (index.emplace(line[x], static_cast<int>(table.size())).second) {
                table.append(line[x]);
                if (table.size() > 256) {
                    return plain;
                }
            }
        }
    }
    QImage indexed(plain.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < plain.width(); ++x) {
            // The table has at most 256 entries here, so an index is at most 255 and fits the
            // byte; the first pass has met each colour, so at() finds it.
            out[x] = static_cast<uchar>(index.at(line[x]));
        }
    }
    return indexed;
}

// The top left of the picture itself in logical pixels, inside its margin.
struct Place {
    int x;
    int y;
};

// Shelves of pictures, the tallest first, in a sheet about as wide as it is high.
std::vector<Place> pack(const std::vector<QSize>& sizes, QSize& sheet) {
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not sizes, so that places can be filled in the caller's order. Being stable,
    // it keeps pictures of equal height in the order they were added, and the same pictures give
    // the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[a].height() > sizes[b].height(); });
    long area = 0;
    int widest = 0;
    for (const QSize size : sizes) {
        area += static_cast<long>(size.width() + 2 * kMargin) * (size.height() + 2 * kMargin);
        widest = std::max(widest, size.width() + 2 * kMargin);
    }
    // At least the widest box, so that each box fits on an empty shelf. Four pictures of 10 by 10
    // take 12 by 12 each with margins: the area is 576, the root of 691.2 rounds up to 27, two
    // boxes fit on a shelf, and the sheet comes out as 24 by 24.
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.2))));
    std::vector<Place> places(sizes.size());
    int x = 0;
    int y = 0;
    int shelf = 0;
    int used = 0;
    for (const int i : order) {
        const int w = sizes[i].width() + 2 * kMargin;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        places[i] = {x + kMargin, y + kMargin};
        x += w;
        used = std::max(used, x);
        shelf = std::max(shelf, sizes[i].height() + 2 * kMargin);
    }
    // The width really used, not the one aimed at, so no empty strip is left on the right.
    sheet = QSize(used, y + shelf);
    return places;
}

// The picture at its place, its edge repeated into the margin around it.
void drawWithEdge(QPainter& painter, const QImage& picture, QPoint at, int ratio) {
    const int w = picture.width();
    const int h = picture.height();
    // From here on all is in the sheet's own pixels: at ratio 3 the margin is 3 pixels wide and a
    // place of 13 becomes 39.
    const int m = kMargin * ratio;
    const QPoint o = at * ratio;
    const auto stretch = [&](QRect to, QRect from) { painter.drawImage(to, picture, from); };
    // The four sides first, each from the picture's outermost row or column, then the four
    // corners, each from one corner pixel. They stay within the margin that pack() reserved, so no
    // neighbour is painted over.
    stretch({o.x() - m, o.y(), m, h}, {0, 0, 1, h});
    stretch({o.x() + w, o.y(), m, h}, {w - 1, 0, 1, h});
    stretch({o.x(), o.y() - m, w, m}, {0, 0, w, 1});
    stretch({o.x(), o.y() + h, w, m}, {0, h - 1, w, 1});
    stretch({o.x() - m, o.y() - m, m, m}, {0, 0, 1, 1});
    stretch({o.x() + w, o.y() - m, m, m}, {w - 1, 0, 1, 1});
    stretch({o.x() - m, o.y() + h, m, m}, {0, h - 1, 1, 1});
    stretch({o.x() + w, o.y() + h, m, m}, {w - 1, h - 1, 1, 1});
    painter.drawImage(o, picture);
}

// Gives an empty string on success. The file takes its name only at commit(), so a failed write
// leaves an earlier file of that name as it was.
QString save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

} // namespace

// One folder is needed for each ratio after the first: add() takes them with at(), which throws
// when there are too few.
PictureSheets::PictureSheets(std::vector<QString> elsewhere) : elsewhere_(std::move(elsewhere)) {}

// RATIO must not be 0, which marks the run that writes the sheets.
PictureSheets PictureSheets::recording(int ratio, const QString& folder) {
    PictureSheets sheets;
    sheets.recordingRatio_ = ratio;
    sheets.recordingFolder_ = folder;
    return sheets;
}

int PictureSheets::add(QSize size, const Draw& draw) {
    const int ratio = recordingRatio_ != 0 ? recordingRatio_ : kPictureRatios[0];
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    draw(image);
    // Back to plain pixels once drawn, since a painter would scale an image by its ratio.
    image.setDevicePixelRatio(1);
    // Counted at each call, also for pictures that turn out empty or repeated, so that a number
    // means the same picture in each run.
    const QString recorded = QStringLiteral("%1.png").arg(drawn_++);
    if (recordingRatio_ != 0) {
        // Quality 100 asks PNG for hardly any compression; the pixels are kept exactly either way.
        if (!image.save(QDir(recordingFolder_).filePath(recorded), "PNG", 100)) {
            error_ = QStringLiteral("cannot record %1 at %2x").arg(recorded).arg(ratio);
        }
        return drawn_ - 1;
    }

    std::array<QImage, kPictureRatios.size()> images{image};
    for (std::size_t i = 1; i < kPictureRatios.size(); ++i) {
        const QString path = QDir(elsewhere_.at(i - 1)).filePath(recorded);
        images[i] = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A file that is missing or can't be read gives a null image of size 0 by 0, so this check
        // catches it too.
        if (images[i].size() != size * kPictureRatios[i]) {
            error_ = QStringLiteral("%1 is not the picture drawn at %2x")
                         .arg(path)
                         .arg(kPictureRatios[i]);
            // The same value as for a picture that paints nothing; error() tells the two apart.
            return -1;
        }
    }
    QByteArray look;
    bool nothing = true;
    for (const QImage& drawn : images) {
        // Stays true only while no ratio has painted a pixel: a picture visible at just one ratio
        // is kept.
        nothing = nothing && paintsNothing(drawn);
        look += bytesOf(drawn);
    }
    if (nothing) {
        return -1;
    }
    const auto found = byLook_.find(look);
    if (found != byLook_.end()) {
        return found->second;
    }
    // The index is the position in pictures_, and with it the position in Written::places and the
    // number in the .picN rule.
    const int index = static_cast<int>(pictures_.size());
    pictures_.push_back(images);
    byLook_.emplace(look, index);
    return index;
}

PictureSheets::Written PictureSheets::write(const QString& folder) const {
    Written written;
    std::vector<QSize> sizes;
    for (const auto& images : pictures_) {
        // The first ratio is 1, so this image's size in pixels is the logical size.
        sizes.push_back(images[0].size());
    }
    QSize sheet;
    const std::vector<Place> places = pack(sizes, sheet);
    for (std::size_t i = 0; i < places.size(); ++i) {
        written.places.append(QJsonObject{{"x", places[i].x},
                                          {"y", places[i].y},
                                          {"w", sizes[i].width()},
                                          {"h", sizes[i].height()}});
    }
    if (!QDir().mkpath(folder)) {
        written.error = QStringLiteral("cannot make %1").arg(folder);
        return written;
    }
    QStringList candidates;
    for (std::size_t r = 0; r < kPictureRatios.size(); ++r) {
        const int ratio = kPictureRatios[r];
        QImage image(sheet * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter must be gone before the image is encoded, hence the block of its own.
            QPainter painter(&image);
            // Copies pixels with their alpha instead of blending them.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (std::size_t i = 0; i < places.size(); ++i) {
                drawWithEdge(painter, pictures_[i][r], {places[i].x, places[i].y}, ratio);
            }
        }
        // Encoded in memory first, because the file's name comes from the hash of its bytes.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Quality 0 asks for the strongest compression, which costs time but no pixels.
        if (!forPng(image).save(&buffer, "PNG", 0)) {
            written.error = QStringLiteral("cannot encode the sheet at %1x").arg(ratio);
            return written;
        }
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().left(16));
        const QString name = QStringLiteral("%1x.%2.png").arg(ratio).arg(hash);
        // A failure here returns before the stylesheet is touched, so that never names a sheet
        // that was not written.
        if (written.error = save(QDir(folder).filePath(name), png); !written.error.isEmpty()) {
            return written;
        }
        candidates << QStringLiteral("url(\"%1\") %2x").arg(name).arg(ratio);
    }
    written.sheets = QJsonObject{{"w", sheet.width()}, {"h", sheet.height()}};

    // The page reads the sheets' files from this rule too, so that they are named in one
    // place alone.
    QString css =
        QStringLiteral("/* The windows' pictures, one sheet per device pixel ratio: the browser "
                       "fetches the one for its screen. Written by lumitrak-web-export. */\n"
                       ".pic{background-image:image-set(%1);"
                       "background-size:%2px %3px;background-repeat:no-repeat}\n")
            .arg(candidates.join(QLatin1Char(',')))
            .arg(sheet.width())
            .arg(sheet.height());
    // Moves the sheet back by the picture's place: one at 13, 1 gets -13px -1px. The rule for .pic
    // gives the sheet its logical size, so the same offsets hold at each ratio.
    for (std::size_t i = 0; i < places.size(); ++i) {
        css += QStringLiteral(".pic%1{background-position:-%2px -%3px}\n")
                   .arg(i)
                   .arg(places[i].x)
                   .arg(places[i].y);
    }
    written.error = save(QDir(folder).filePath(QStringLiteral("pictures.css")), css.toUtf8());
    return written;
}

} // namespace lumitrak::web
