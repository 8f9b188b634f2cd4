#include "ui/pictures.h"

#include "ui/pictures/about_picture.xpm"
#include "ui/pictures/distant_board.xpm"
#include "ui/pictures/distant_plates.xpm"
#include "ui/pictures/main_plate_l1.xpm"

namespace lumitrak::ui {
namespace {

QImage opaque(const char* const xpm[]) {
    return QImage(xpm).convertToFormat(QImage::Format_RGB32);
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
