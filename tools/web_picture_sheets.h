// The web page's pictures as one sheet per device pixel ratio, so that a screen fetches only
// the pictures drawn for its density, in one request. Each picture is drawn by the widgets
// at every ratio, each on a screen of that ratio as the desktop draws it there (the style
// draws some frames after the screen's ratio, not the picture's); the sheets place them at
// the same spot in logical pixels, and the stylesheet written beside them lets the browser
// pick the sheet (image-set()) and gives each picture's place in it.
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
    using Draw = std::function<void(QImage&)>;

    // Pictures drawn here, on a screen of the first ratio, and taken at each other ratio from
    // the folder where a run on a screen of that ratio recorded them (ELSEWHERE, in the
    // order of kPictureRatios after the first).
    explicit PictureSheets(std::vector<QString> elsewhere);
    // A run on a screen of RATIO that records every picture drawn in FOLDER, in order.
    static PictureSheets recording(int ratio, const QString& folder);

    // Draws one picture of SIZE (logical pixels): DRAW paints on a transparent image of the
    // screen's ratio, whose painter works in logical pixels. Gives the picture's index, the
    // same for a picture that looks the same at every ratio as one added before, or -1 when
    // it paints nothing; a recording run gives the count drawn before.
    int add(QSize size, const Draw& draw);
    // What went wrong recording a picture or taking one recorded, or nothing.
    const QString& error() const { return error_; }

    // Lays the pictures out and writes the sheets and the stylesheet (pictures.css) into
    // FOLDER, each sheet named by its content's hash so that it may be cached for good; the
    // stylesheet alone names them. Gives what the layout says of them, or an error.
    struct Written {
        QJsonArray places;  // each picture's box in the sheets, in logical pixels
        QJsonObject sheets; // the sheets' size in logical pixels
        QString error;
    };
    Written write(const QString& folder) const;

private:
    PictureSheets() = default;

    int recordingRatio_ = 0; // a recording run's ratio, 0 for the run that writes the sheets
    QString recordingFolder_;
    std::vector<QString> elsewhere_;
    int drawn_ = 0;
    QString error_;
    std::vector<std::array<QImage, kPictureRatios.size()>> pictures_;
    std::map<QByteArray, int> byLook_;
};

} // namespace lumitrak::web
