// The windows on a screen scaled by 2 (QT_SCALE_FACTOR=2): twice as large, outlines twice
// as wide, shapes and text drawn at the device's resolution, the pixel-art pictures
// enlarged by repeating pixels, and the hatch as far apart in logical pixels as at scale 1.
#include "program_windows.h"
#include "signal/user_actions.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
#include "ui/shape_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace lumitrak;
using lumitrak::testing::click;
using lumitrak::ui::Figure;
using lumitrak::ui::Fill;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kPanel = qRgb(0xA2, 0xC8, 0xE8);
const QRgb kLight = qRgb(0xE3, 0xE3, 0xE3);
const QRgb kLampYellow = qRgb(0xEF, 0xEF, 0x2F);
constexpr int kScale = 2;

// The hatch: black lines 1 logical px wide at 45 degrees, falling from the upper left to
// the lower right, 8 logical px apart, one through the shape's top-left corner.
bool onHatch(int x, int y, int ratio) {
    const int period = 8 * ratio;
    return ((x - y) % period + period) % period < ratio;
}

QImage grabbed(QWidget& widget) {
    const QPixmap pixmap = widget.grab();
    EXPECT_EQ(pixmap.devicePixelRatio(), kScale);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The first device pixel of a logical pixel.
QPoint device(QPoint logical) {
    return logical * kScale;
}

// Whether every 2 x 2 block of the area repeats one colour: true of an enlarged bitmap,
// false of anything drawn at the device's resolution with a curve or a letter in it.
bool blocky(const QImage& image, QRect area) {
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first) {
                return false;
            }
        }
    }
    return true;
}

std::set<QRgb> coloursIn(const QImage& image, QRect area) {
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// Said once, before any test: at another scale every pixel the tests look at is elsewhere,
// so none of them runs.
class ScaledScreen : public ::testing::Environment {
public:
    void SetUp() override {
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        ASSERT_EQ(ratio, qreal(kScale)) << "these tests need a screen scaled by 2: run them with "
                                           "QT_SCALE_FACTOR=2, as CTest does";
    }
};
const ::testing::Environment* const kScaledScreen =
    ::testing::AddGlobalTestEnvironment(new ScaledScreen);

class HiDpiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    // The About window, opened as the user opens it.
    ui::TForm2& openAbout() {
        EXPECT_TRUE(form.handle(ClickAbout{}));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&windows.form2));
        return windows.form2;
    }

    lumitrak::testing::ProgramWindows windows;
    ui::TForm1& form = windows.form1;
};

TEST_F(HiDpiTest, WindowsAreTwiceAsLarge) {
    EXPECT_EQ(grabbed(form).size(), form.size() * kScale);
    click(form.c9); // the wide window
    EXPECT_EQ(grabbed(form).size(), QSize(440, 377) * kScale);

    ui::TForm2& about = openAbout();
    EXPECT_EQ(grabbed(about).size(), about.size() * kScale);
}

// A 1 px outline covers the two device pixels of its logical pixel: across a straight
// edge, two device pixels of the ground, two of black, two of the fill.
TEST_F(HiDpiTest, OutlinesAreTwoDevicePixelsWide) {
    click(form.c9); // shows the distant signal
    const QImage shot = grabbed(form);
    struct Edge {
        const char* what;
        QPoint outline; // the outline's logical pixel in the window
        int step;       // +1: ground on the left, -1: on the right
        QRgb ground;
        QRgb fill;
    };
    const int mastRow = 17 + 16 + 260;
    const int distantMastRow = 96 + 16 + 215;
    const std::vector<Edge> edges = {
        {"main mast, left", {192 + 2 + 42, mastRow}, +1, kPanel, kWhite},
        {"main mast, right", {192 + 2 + 42 + 12, mastRow}, -1, kPanel, kWhite},
        {"distant mast, left", {304 + 2 + 50, distantMastRow}, +1, kPanel, kLight},
        {"distant mast, right", {304 + 2 + 50 + 12, distantMastRow}, -1, kPanel, kLight},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.what);
        const QPoint first = device(edge.outline) + QPoint(edge.step > 0 ? 0 : 1, 0);
        const std::vector<QRgb> expected = {edge.ground, edge.ground, kBlack,
                                            kBlack,      edge.fill,   edge.fill};
        for (int dy = 0; dy < kScale; ++dy) {
            std::vector<QRgb> across;
            for (int i = -2; i < 4; ++i) {
                across.push_back(shot.pixel(first + QPoint(i * edge.step, dy)));
            }
            EXPECT_EQ(across, expected) << "device row " << first.y() + dy;
        }
    }
}

// A lit round lamp shows only its colour and the black around it, and its edge has the
// detail of device pixels: no blur, and no enlarged bitmap of the window.
TEST_F(HiDpiTest, LampsAndTextAreDrawnAtDeviceResolution) {
    click(form.c4); // caution: the upper yellow lamp
    ASSERT_TRUE(form.panel().s1.visible);
    const QImage shot = grabbed(form);
    const QRect lamp(device(QPoint(192 + 2 + 33, 17 + 16 + 24)), QSize(31, 33) * kScale);
    EXPECT_EQ(coloursIn(shot, lamp), (std::set<QRgb>{kBlack, kLampYellow}));
    EXPECT_FALSE(blocky(shot, lamp));

    const QRect heading(device(QPoint(16, 64)), QSize(60, 20) * kScale); // "Návěst"
    EXPECT_GT(coloursIn(shot, heading).size(), 2u);
    EXPECT_FALSE(blocky(shot, heading));
}

// Each picture pixel becomes a 2 x 2 block of its own colour.
TEST_F(HiDpiTest, PicturesRepeatTheirPixels) {
    click(form.c9);
    const QImage shot = grabbed(form);
    struct Placed {
        const char* what;
        QImage picture;
        QPoint topLeft; // in the window
    };
    const std::vector<Placed> pictures = {
        {"plate of the main signal", ui::mainPlatePicture(), {192 + 2 + 37, 17 + 16 + 264}},
        {"plates of the distant signal", ui::distantPlatesPicture(), {304 + 2 + 45, 96 + 16 + 132}},
    };
    for (const Placed& placed : pictures) {
        SCOPED_TRACE(placed.what);
        const QImage picture = placed.picture.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint block = device(placed.topLeft + QPoint(x, y));
                for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                    wrong += shot.pixel(block + d) != picture.pixel(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The About window's picture is enlarged from 32 to 65 px: its pixels are repeated, so
// no colour appears that the picture does not have.
TEST_F(HiDpiTest, EnlargedAboutPictureKeepsItsColours) {
    ui::TForm2& about = openAbout();
    const QImage shot = grabbed(about);
    const QImage picture = ui::aboutPicture().convertToFormat(QImage::Format_RGB32);
    const std::set<QRgb> palette = coloursIn(picture, picture.rect());
    const QRect area(device(about.Image1->pos()), about.Image1->size() * kScale);
    ASSERT_EQ(about.Image1->size(), QSize(65, 65));
    for (QRgb colour : coloursIn(shot, area)) {
        EXPECT_TRUE(palette.count(colour)) << std::hex << colour;
    }
}

// The About window's hatched lamps: crisp, and their lines 8 logical px apart from the
// lamp's own corner.
TEST_F(HiDpiTest, HatchKeepsItsLogicalSpacing) {
    ui::TForm2& about = openAbout();
    const QImage shot = grabbed(about);
    for (ui::ShapeWidget* lamp : {about.Shape4, about.Shape7, about.Shape17}) {
        const QRect box(device(lamp->pos()), lamp->size() * kScale);
        const QRgb ground = about.palette().color(QPalette::Window).rgb();
        EXPECT_EQ(coloursIn(shot, box), (std::set<QRgb>{kBlack, kWhite, ground}));
        // Well inside the circle's outline every device pixel follows the hatch.
        const QPointF centre = QRectF(box).center();
        const double inner = (lamp->width() - 1) / 2.0 * kScale - 2 * kScale;
        int checked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < inner) {
                    ++checked;
                    EXPECT_EQ(shot.pixel(x, y) == kBlack,
                              onHatch(x - box.left(), y - box.top(), kScale))
                        << x << "," << y;
                }
            }
        }
        EXPECT_GT(checked, 100);
    }
}

// At scale 1 and at scale 2, a hatched rectangle is its black outline with the hatch
// inside, the hatch's lines through the rectangle's corner.
TEST(HatchRule, RectangleFollowsTheRuleAtEachScale) {
    for (int ratio : {1, 2}) {
        for (QSize box : {QSize(9, 17), QSize(40, 23)}) {
            SCOPED_TRACE("ratio " + std::to_string(ratio) + ", " + std::to_string(box.width()) +
                         " x " + std::to_string(box.height()));
            QImage image(box * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(kWhite);
            QPainter painter(&image);
            ui::paintFigure(painter, Figure::Rectangle, box, kWhite, Fill::Hatched);
            painter.end();
            int wrong = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool outline = x < ratio || y < ratio || x >= image.width() - ratio ||
                                         y >= image.height() - ratio;
                    const bool black = outline || onHatch(x, y, ratio);
                    wrong += (image.pixel(x, y) == kBlack) != black;
                    wrong += image.pixel(x, y) != kBlack && image.pixel(x, y) != kWhite;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// At scale 1 the hatch is the one Qt's forward-diagonal pattern gives.
TEST(HatchRule, ScaleOneMatchesQtsDiagonalPattern) {
    const QSize box(31, 21);
    QImage drawn(box, QImage::Format_RGB32);
    drawn.fill(kWhite);
    QImage reference = drawn;
    QPainter painter(&drawn);
    ui::paintFigure(painter, Figure::Rectangle, box, kWhite, Fill::Hatched);
    painter.end();
    painter.begin(&reference);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::black, Qt::FDiagPattern));
    painter.drawRect(0, 0, box.width() - 1, box.height() - 1);
    painter.end();
    EXPECT_EQ(drawn, reference);
}

} // namespace
