// Where Qt does not draw text through fontconfig (Windows, macOS), it asks the platform for
// a face when one is first needed, so there is nothing to set up in advance.
#include "ui/font_setup.h"

namespace lumitrak::ui {

bool setUpFonts(std::span<const char* const> /*faceFiles*/) {
    return false;
}

} // namespace lumitrak::ui
