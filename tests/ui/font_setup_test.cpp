// The program's own font configuration: just its faces, drawn with the system's rules for
// them, or, when a face cannot be read, no change at all, so that fontconfig loads the
// system's configuration as it would without the program's.
#include "ui/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using lumitrak::ui::kFaceFiles;
using lumitrak::ui::setUpFonts;

namespace {

// What the matched face and its rendering settings come to for a request, as Qt asks
// fontconfig before it draws.
struct Match {
    std::string family;
    std::string file;
    int hintStyle = -1;
    FcBool antialias = FcFalse;
    int lcdFilter = -1;
};

Match match(const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    Match m;
    if (found == nullptr) {
        return m;
    }
    FcChar8* text = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &text) == FcResultMatch) {
        m.family = reinterpret_cast<const char*>(text);
    }
    if (FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch) {
        m.file = reinterpret_cast<const char*>(text);
    }
    FcPatternGetInteger(found, FC_HINT_STYLE, 0, &m.hintStyle);
    FcPatternGetBool(found, FC_ANTIALIAS, 0, &m.antialias);
    FcPatternGetInteger(found, FC_LCD_FILTER, 0, &m.lcdFilter);
    FcPatternDestroy(found);
    return m;
}

std::set<std::string> listedFiles() {
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, all, objects);
    std::set<std::string> files;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.insert(reinterpret_cast<const char*>(file));
        }
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    return files;
}

// Every variable of the environment as NAME=VALUE.
std::set<std::string> environment() {
    std::set<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.insert(*variable);
    }
    return variables;
}

class FontSetup : public ::testing::Test {
protected:
    // As Qt does at its end: the current configuration goes with the process's fonts.
    void TearDown() override { FcConfigDestroy(FcConfigGetCurrent()); }
};

TEST_F(FontSetup, AFaceThatCannotBeReadChangesNothing) {
    // Loads the system's configuration, as fontconfig would for Qt.
    FcConfig* const system = FcConfigGetCurrent();
    const std::string lato = kFaceFiles[2];
    const std::vector<std::vector<const char*>> lists = {
        {kFaceFiles[0], kFaceFiles[1], "/nonexistent/Lato-Black.ttf", kFaceFiles[3]},
        {kFaceFiles[0], kFaceFiles[1], kFaceFiles[2], "/nonexistent/DejaVuSans.ttf"},
        {"/etc/passwd"}, // there, but no font
        {kFaceFiles[0], "/nonexistent"},
    };
    for (const std::vector<const char*>& list : lists) {
        SCOPED_TRACE(list.back());
        EXPECT_FALSE(setUpFonts(list));
        EXPECT_EQ(FcConfigGetCurrent(), system);
    }
}

TEST_F(FontSetup, OnlyTheProgramsFacesWithTheSystemsRenderingAndNoVariableSet) {
    const std::set<std::string> before = environment();
    ASSERT_TRUE(setUpFonts());
    EXPECT_EQ(environment(), before);
    EXPECT_EQ(listedFiles(), std::set<std::string>(kFaceFiles.begin(), kFaceFiles.end()));

    // Debian's rules: grey antialiasing, slight hinting, the default LCD filter; and DejaVu
    // Sans for sans-serif, Qt's default font.
    const struct {
        const char* request;
        const char* family;
        const char* file;
    } cases[] = {
        {"Liberation Sans:pixelsize=11", "Liberation Sans", kFaceFiles[0]},
        {"Liberation Sans:pixelsize=17:bold", "Liberation Sans", kFaceFiles[1]},
        {"Lato:pixelsize=27:black", "Lato", kFaceFiles[2]},
        {"sans-serif:pixelsize=12", "DejaVu Sans", kFaceFiles[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const Match m = match(c.request);
        EXPECT_EQ(m.family, c.family);
        EXPECT_EQ(m.file, c.file);
        EXPECT_EQ(m.hintStyle, FC_HINT_SLIGHT);
        EXPECT_EQ(m.antialias, FcTrue);
        EXPECT_EQ(m.lcdFilter, FC_LCD_DEFAULT);
    }
}

} // namespace
