// The windows' pictures as the program reads them are the images Qt's own XPM reader makes of
// the same text, made opaque.
#include "ui/pictures.h"

#include "ui/pictures/about_picture.xpm"
#include "ui/pictures/distant_board.xpm"
#include "ui/pictures/distant_plates.xpm"
#include "ui/pictures/main_plate_l1.xpm"

#include <QImage>

#include <gtest/gtest.h>

namespace lumitrak::ui {
namespace {

// Turns each XPM text into a QImage by Qt's own constructor and compares it with what the matching
// picture function returns, in format, size, pixel ratio and pixels.
QImage qtReads(const char* const xpm[]) {
    return QImage(xpm).convertToFormat(QImage::Format_RGB32);
}

TEST(Pictures, AreWhatQtReadsOfTheirText) {
    const struct {
        const char* name;
        QImage read;
        QImage expected;
    } pictures[] = {
        {"main plate", mainPlatePicture(), qtReads(main_plate_l1_xpm)},
        {"distant plates", distantPlatesPicture(), qtReads(distant_plates_xpm)},
        {"distant board", distantBoardPicture(), qtReads(distant_board_xpm)},
        {"program picture", aboutPicture(), qtReads(about_picture_xpm)},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        // A text Qt cannot read gives a null image, which is nothing to compare with, so the test
        // stops here.
        ASSERT_FALSE(picture.expected.isNull());
        EXPECT_EQ(picture.read.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.read.size(), picture.expected.size());
        // Image equality does not take in the pixel ratio, so it needs a check of its own.
        EXPECT_EQ(picture.read.devicePixelRatio(), picture.expected.devicePixelRatio());
        EXPECT_TRUE(picture.read == picture.expected);
    }
}

} // namespace
} // namespace lumitrak::ui
