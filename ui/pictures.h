// The pixel-art pictures of both windows, drawn as XPM text in ui/pictures/.
#pragma once

#include <QImage>

namespace lumitrak::ui {

QImage mainPlatePicture();     // plate "L1" on the main signal's mast, 23 x 36
QImage distantPlatesPicture(); // plates "Př" over "L1" on the distant signal's mast, 23 x 75
QImage distantBoardPicture();  // board at the foot of the distant signal, 77 x 41
QImage aboutPicture();         // the program's picture and icon, 32 x 32

} // namespace lumitrak::ui
