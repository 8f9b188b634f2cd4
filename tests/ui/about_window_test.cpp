// The About window and the three links, driven through widget events on the offscreen
// platform: opening locks the main window, closing unlocks it, the links hand exactly their
// built-in targets to the desktop and touch nothing else, and the diagram and picture are
// drawn as laid out.
#include "program_windows.h"
#include "signal/user_actions.h"
#include "ui/about_window.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
#include "ui/shape_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using lumitrak::ClickLink;
using lumitrak::LinkId;
using lumitrak::Panel;
using lumitrak::ui::TForm1;
using lumitrak::ui::TForm2;

const QString kHomePage = QStringLiteral(LUMITRAK_HOME_PAGE);
const QString kContact = QStringLiteral(LUMITRAK_CONTACT);

QSet<QWidget*> visibleWindows() {
    QSet<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            shown.insert(widget);
        }
    }
    return shown;
}

QPoint centredTopLeft(const QWidget& window) {
    const QRect screen = window.screen()->geometry();
    const QSize outer = window.frameGeometry().size();
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                     std::max(0, (screen.height() - outer.height()) / 2));
}

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    void clickAbout() { QTest::mouseClick(form1.Button3, Qt::LeftButton); }

    lumitrak::testing::ProgramWindows windows;
    TForm1& form1 = windows.form1;
    TForm2& form2 = windows.form2;
};

// Every way a close request can arrive: from the program, and from the window system
// (title-bar button, system menu, close shortcut), which comes through the native window.
struct CloseCase {
    const char* name;
    std::function<void(TForm2&)> close;
};

const CloseCase kCloseCases[] = {
    {"close()", [](TForm2& form2) { form2.close(); }},
    {"window-system close request",
     [](TForm2& form2) {
         QCloseEvent request;
         QApplication::sendEvent(form2.windowHandle(), &request);
     }},
};

TEST_F(AboutWindowTest, OpenWindowLocksMainWindowUntilClosed) {
    ASSERT_TRUE(form1.isEnabled());
    ASSERT_FALSE(form2.isVisible());

    for (const CloseCase& closeCase : kCloseCases) {
        SCOPED_TRACE(closeCase.name);
        clickAbout();
        ASSERT_TRUE(form2.isVisible());
        EXPECT_FALSE(form1.isEnabled());
        EXPECT_FALSE(form1.panel().enabled);
        // Centred at each opening, also after the user had moved it at the last one.
        EXPECT_EQ(form2.frameGeometry().topLeft(), centredTopLeft(form2));

        // The locked main window ignores its controls, its About button included.
        const Panel locked = form1.panel();
        QTest::mouseClick(form1.c1, Qt::LeftButton);
        clickAbout();
        EXPECT_EQ(form1.panel(), locked);
        EXPECT_FALSE(form1.c1->isChecked());
        EXPECT_EQ(visibleWindows(), (QSet<QWidget*>{&form1, &form2}));

        form2.move(5, 7);
        closeCase.close(form2);
        // A window that deleted itself on closing would be gone after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form2.isVisible());
        EXPECT_TRUE(form1.isEnabled());
        EXPECT_TRUE(form1.panel().enabled);
        EXPECT_EQ(visibleWindows(), QSet<QWidget*>{&form1});
    }

    // Unlocked for real: a click on a selector is taken again.
    QTest::mouseClick(form1.c1, Qt::LeftButton);
    EXPECT_TRUE(form1.c1->isChecked());
    EXPECT_TRUE(form1.panel().c1.checked);
}

TEST_F(AboutWindowTest, ClosingMainWindowEndsProgramWhileAboutIsOpen) {
    clickAbout();
    ASSERT_TRUE(form2.isVisible());
    QTimer::singleShot(0, &form1, [this] { form1.close(); });
    // Only a safety net against hanging: the program must end on its own at once.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
}

struct LinkCase {
    const char* name;
    LinkId id;
    bool onAboutWindow; // the link is on the About window, which is opened for it
    std::function<lumitrak::ui::LinkLabel*(TForm1&, TForm2&)> label;
    QString shown;
    QString target;
};

const std::vector<LinkCase>& linkCases() {
    static const std::vector<LinkCase> cases = {
        {"Label8, home page on the main window", LinkId::HomePage, false,
         [](TForm1& form1, TForm2&) { return form1.Label8; }, kHomePage, kHomePage},
        {"Label14, home page on the About window", LinkId::AboutHomePage, true,
         [](TForm1&, TForm2& form2) { return form2.Label14; }, kHomePage + QStringLiteral("/"),
         kHomePage},
        {"Label6, contact address", LinkId::Contact, true,
         [](TForm1&, TForm2& form2) { return form2.Label6; }, kContact,
         QStringLiteral("mailto:") + kContact},
    };
    return cases;
}

class LinkTest : public AboutWindowTest {
protected:
    void SetUp() override {
        AboutWindowTest::SetUp();
        // A state away from the start, so that a stray change would show.
        QTest::mouseClick(form1.c9, Qt::LeftButton);
        QTest::mouseClick(form1.c1, Qt::LeftButton);
        ASSERT_TRUE(form1.panel().c9.checked);
        ASSERT_TRUE(form1.panel().c1.checked);
    }

    // Clicks the link with the windows in the state the link is used in and checks that the
    // click left every selector, lamp and window as it was.
    void clickLink(const LinkCase& link) {
        if (link.onAboutWindow != form2.isVisible()) {
            if (link.onAboutWindow) {
                clickAbout();
            } else {
                form2.close();
            }
        }
        const Panel before = form1.panel();
        const QRect form1Geometry = form1.geometry();
        const QSet<QWidget*> windowsBefore = visibleWindows();

        QTest::mouseClick(link.label(form1, form2), Qt::LeftButton);

        EXPECT_EQ(form1.panel(), before);
        EXPECT_EQ(form1.geometry(), form1Geometry);
        EXPECT_EQ(form1.isEnabled(), !link.onAboutWindow);
        EXPECT_EQ(visibleWindows(), windowsBefore);
    }
};

TEST_F(LinkTest, LinksOpenTheirBuiltInTargets) {
    lumitrak::testing::LinkRecorder recorder;
    for (const LinkCase& link : linkCases()) {
        SCOPED_TRACE(link.name);
        EXPECT_EQ(link.label(form1, form2)->text(), link.shown);
        recorder.opened.clear();
        clickLink(link);
        // What the opener receives is the encoded URL; the home page has no "/" at its end.
        ASSERT_EQ(recorder.opened.size(), 1u);
        EXPECT_EQ(recorder.opened.front().toEncoded(), link.target.toUtf8());
    }
}

// A link is an event of the main window like any other input: a click on one of the About
// window's links reaches the main window's way in, and there each link is taken only while
// its own window takes input (the About window's while it is open and the main window
// locked), opening its target then and nothing otherwise.
TEST_F(LinkTest, LinksGoThroughTheMainWindowsWayIn) {
    lumitrak::testing::LinkRecorder recorder;
    std::vector<LinkId> handedOver;
    const auto open = windows.program.openLink;
    windows.program.openLink = [&handedOver, open](LinkId link) {
        handedOver.push_back(link);
        open(link);
    };

    for (bool aboutOpen : {false, true}) {
        if (aboutOpen) {
            clickAbout();
        }
        ASSERT_EQ(form2.isVisible(), aboutOpen);
        for (const LinkCase& link : linkCases()) {
            SCOPED_TRACE(std::string(link.name) + (aboutOpen ? ", About open" : ", About closed"));
            const bool taken = link.onAboutWindow == aboutOpen;
            recorder.opened.clear();
            handedOver.clear();
            const Panel before = form1.panel();
            EXPECT_EQ(form1.handle(ClickLink{link.id}), taken);
            EXPECT_EQ(form1.panel(), before);
            EXPECT_EQ(form2.isVisible(), aboutOpen);
            if (taken) {
                EXPECT_EQ(handedOver, std::vector<LinkId>{link.id});
                ASSERT_EQ(recorder.opened.size(), 1u);
                EXPECT_EQ(recorder.opened.front().toEncoded(), link.target.toUtf8());
            } else {
                EXPECT_TRUE(handedOver.empty());
                EXPECT_TRUE(recorder.opened.empty());
            }
        }
    }

    // A click on the About window's labels is that same event, handed over the same way.
    for (const LinkCase& link : linkCases()) {
        if (!link.onAboutWindow) {
            continue;
        }
        SCOPED_TRACE(link.name);
        handedOver.clear();
        QTest::mouseClick(link.label(form1, form2), Qt::LeftButton);
        EXPECT_EQ(handedOver, std::vector<LinkId>{link.id});
    }
}

TEST_F(LinkTest, LinkThatCannotBeOpenedChangesNothing) {
    // Only the offscreen platform is sure to have no opener at all.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        GTEST_SKIP() << "needs the offscreen platform";
    }
    for (const LinkCase& link : linkCases()) {
        SCOPED_TRACE(link.name);
        clickLink(link);
    }
}

// A pixel's colour without its alpha.
QRgb colourAt(const QImage& image, QPoint p) {
    return image.pixel(p) & RGB_MASK;
}

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

// The pixels of a widget's box in the grab of its window.
std::vector<QPoint> pixelsOf(const QWidget& widget, bool insideOutline) {
    const QRect box = widget.geometry();
    std::vector<QPoint> points;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!insideOutline) {
                points.emplace_back(x, y);
                continue;
            }
            const auto* shape = dynamic_cast<const lumitrak::ui::ShapeWidget*>(&widget);
            if (shape->figure() == lumitrak::ui::Figure::Circle) {
                // Well inside the 16 px circle at the box's top left.
                const double dx = x - box.left() - 7.5;
                const double dy = y - box.top() - 7.5;
                if (dx * dx + dy * dy <= 5.5 * 5.5) {
                    points.emplace_back(x, y);
                }
            } else if (box.adjusted(1, 1, -1, -1).contains(x, y)) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

TEST_F(AboutWindowTest, HatchedShapesShowBlackFallingLinesOnWhite) {
    const QImage image = form2.grab().toImage();
    const std::pair<const char*, const lumitrak::ui::ShapeWidget*> hatched[] = {
        {"Shape4", form2.Shape4},
        {"Shape7", form2.Shape7},
        {"Shape13", form2.Shape13},
        {"Shape17", form2.Shape17},
    };
    for (auto [name, shape] : hatched) {
        SCOPED_TRACE(name);
        const std::vector<QPoint> inside = pixelsOf(*shape, true);
        int blacks = 0;
        int whites = 0;
        for (const QPoint& p : inside) {
            const QRgb pixel = colourAt(image, p);
            // Between the lines the white twin shows, not the window's background.
            EXPECT_TRUE(pixel == kBlack || pixel == kWhite) << p.x() << "," << p.y();
            blacks += pixel == kBlack;
            whites += pixel == kWhite;
            // Lines fall from upper left to lower right.
            const QPoint next = p + QPoint(1, 1);
            if (pixel == kBlack && std::find(inside.begin(), inside.end(), next) != inside.end()) {
                EXPECT_EQ(colourAt(image, next), kBlack) << p.x() << "," << p.y();
            }
        }
        EXPECT_GT(blacks, 0);
        EXPECT_GT(whites, blacks);
    }
}

TEST_F(AboutWindowTest, DistanceLineIsDrawnOverTheArrowheads) {
    const QImage image = form2.grab().toImage();
    const QRect arrowheads = form2.Label9->geometry();
    const QRect line = form2.Shape23->geometry();
    ASSERT_TRUE(arrowheads.contains(line.topLeft()));
    for (const QPoint& p : pixelsOf(*form2.Shape23, false)) {
        EXPECT_EQ(colourAt(image, p), kBlack) << p.x() << "," << p.y();
    }
}

TEST_F(AboutWindowTest, PictureIsEnlargedByRepeatingPixels) {
    const QImage source = lumitrak::ui::aboutPicture();
    const QImage image = form2.grab().toImage();
    const QRect box = form2.Image1->geometry();
    ASSERT_EQ(box.size(), QSize(65, 65));

    QSet<QRgb> colours;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            colours.insert(source.pixel(x, y) & RGB_MASK);
        }
    }
    // No blended colour anywhere: every pixel is one of the picture's.
    for (const QPoint& p : pixelsOf(*form2.Image1, false)) {
        EXPECT_TRUE(colours.contains(colourAt(image, p))) << p.x() << "," << p.y();
    }
    // Each source pixel fills a block of two or three pixels each way; its middle is that
    // source pixel whatever the rounding at the block edges.
    const double scaleX = double(box.width()) / source.width();
    const double scaleY = double(box.height()) / source.height();
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QPoint middle =
                box.topLeft() + QPoint(int((x + 0.5) * scaleX), int((y + 0.5) * scaleY));
            EXPECT_EQ(colourAt(image, middle), source.pixel(x, y) & RGB_MASK) << x << "," << y;
        }
    }
}

} // namespace
