#include "ui/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace lumitrak::ui {
namespace {

// The rules of the system's configuration that reach these faces, so that they are drawn
// exactly as there: Debian's defaults of grey antialiasing, slight hinting and the default
// LCD filter (conf.d/10-yes-antialias, 10-hinting-slight, 11-lcdfilter-default), and
// DejaVu Sans for sans-serif, the face Qt resolves its default font to.
constexpr const char kRules[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)";

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

int faceCount(FcConfig* config) {
    const FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set == nullptr ? 0 : set->nfont;
}

} // namespace

bool setUpFonts(std::span<const char* const> faceFiles) {
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcConfigCreate());
    if (config == nullptr ||
        FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kRules),
                                       FcFalse) == FcFalse) {
        return false;
    }
    for (const char* file : faceFiles) {
        // A file that is missing or no font still counts as added; only a new face shows it
        // was read.
        const int before = faceCount(config.get());
        if (FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file)) ==
                FcFalse ||
            faceCount(config.get()) <= before) {
            return false;
        }
    }
    // Nothing here changes while the program runs, so fontconfig need not look for changes
    // (its check would load the system's configuration).
    FcConfigSetRescanInterval(config.get(), 0);
    // The current configuration holds a reference of its own; Qt releases it at the end.
    return FcConfigSetCurrent(config.get()) == FcTrue;
}

} // namespace lumitrak::ui
