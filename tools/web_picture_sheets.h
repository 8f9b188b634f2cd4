// The web page's pictures as one sheet per device pixel ratio, so that a screen fetches only
// the pictures drawn for its density, in one request. Each picture is drawn by the widgets
// at every ratio; the sheets place them at the same spot in logical pixels, and the
// stylesheet written beside them lets the browser pick the sheet (image-set()) and gives
// each picture's place in it.
#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace lumitrak::web {

// The ratios the pictures are drawn at; the first is the screen of one pixel per pixel.
inline constexpr std::array<int, 3> kPictureRatios = {1, 2, 3};

class PictureSheets {
public:
    // Draws one picture of SIZE (logical pixels) at every ratio: DRAW paints on a transparent
    // image of that ratio, whose painter works in logical pixels. Gives the picture's index,
    // the same for a picture that looks the same at every ratio as one added before, or -1
    // when it paints nothing.
    int add(QSize size, const std::function<void(QImage&)>& draw);

    // Lays the pictures out and writes the sheets and the stylesheet (pictures.css) into
    // FOLDER, each sheet named by its content's hash so that it may be cached for good.
    // Gives what the page reads of them, or an error.
    struct Written {
        QJsonArray places;  // each picture's box in the sheet, in logical pixels
        QJsonObject sheets; // the sheets' size and each ratio's file, from the site's root
        QString error;
    };
    Written write(const QString& folder, const QString& fromSite) const;

private:
    std::vector<std::array<QImage, kPictureRatios.size()>> pictures_;
    std::map<QByteArray, int> byLook_;
};

} // namespace lumitrak::web
