// The program's own font configuration, made of just the faces it draws with. Qt otherwise
// lists and registers every face installed and reads the system's whole fontconfig set-up
// at start-up, which costs more than the rest of the start-up together on a machine with
// many fonts. The configuration lives in this process alone: no file is written and no
// environment variable is set, so a program started from here (the link opener) sees the
// system as it is.
#pragma once

#include <array>
#include <span>

namespace lumitrak::ui {

// Liberation Sans and Lato Black for the windows (see fonts.h); DejaVu Sans, fontconfig's
// sans-serif on Debian, for what Qt draws in the desktop's default face: the context menu,
// tooltips and message boxes.
inline constexpr std::array<const char*, 4> kFaceFiles = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Makes the configuration of the given faces current; call it before the application object
// exists. When a face cannot be read it changes nothing and returns false, and fontconfig
// then loads the system's configuration as usual, so the windows look as on any other
// machine without that face.
bool setUpFonts(std::span<const char* const> faceFiles = kFaceFiles);

} // namespace lumitrak::ui
