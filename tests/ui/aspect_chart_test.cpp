// The chart of every aspect, read back as a reader of the paper would: its text through
// pdftotext and its pages as pictures through pdftoppm; writing it where no file can be
// written; and the main window's context menu that offers it.
#include "program_windows.h"
#include "signal/aspect_names.h"
#include "signal/lamps.h"
#include "signal/reachable.h"
#include "ui/aspect_chart.h"
#include "ui/chart_menu.h"
#include "ui/main_window.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace lumitrak;
using lumitrak::testing::ProgramWindows;
using lumitrak::ui::TForm1;

namespace {

// Checks the printed chart against the program's own data and against values written out by hand.
// A fixture saves a new PDF for its test, and helpers turn that file into text or into page
// pictures, from which a lamp's place in a window is converted to a pixel. Tests share one list of
// reachable states, and a state's index plus one is its row number on the chart. Other tests look
// at the windows the chart is drawn from, at saving over or into awkward places, and at the popup
// menu, which they open with real window events and find as the application's active popup.
const QColor kYellow{0xEF, 0xEF, 0x2F};
const QColor kGreen{0x00, 0xAF, 0x00};
const QColor kRed{0xDF, 0x00, 0x00};
const QColor kWhite{0xFF, 0xFF, 0xFF};
const QColor kBlack{0x00, 0x00, 0x00};
// Serves as the third choice beside a lamp's colour and black when a point outside a lamp is
// classified.
const QColor kPanel{0xA2, 0xC8, 0xE8};

// The exploration runs once, on the first call, and the tests then share its result by reference.
// Row n of the chart is states()[n - 1], so a change in the exploration's order moves the row
// numbers written out in the tests below.
const std::vector<ReachableState>& states() {
    static const std::vector<ReachableState> all = exploreReachableStates().states;
    return all;
}

// Runs a poppler tool to its end; its standard output, or nothing if it failed.
std::optional<QByteArray> run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    // The -1 waits without a time limit, so a slow machine does not fail the test. The exit status
    // is looked at only after both waits succeed, as a tool that never started has none of its
    // own.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // ADD_FAILURE records the failure and goes on, which a function that returns a value
        // needs: the ASSERT macros return without one.
        ADD_FAILURE() << program << " " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed (poppler-utils: bash scripts/install-deps.sh): "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// GoogleTest makes a new fixture object for each test, so no test sees another's chart or page
// pictures, and the folder goes away with the object.
class AspectChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // An empty string means success; otherwise it is the message for the user. The ASSERT
        // stops the test here, since the tools would have no chart to read.
        const QString error = ui::saveAspectChart(path, fonts);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The text of the whole chart, laid out as on paper; pages end with a form feed.
    QString text() {
        // The final "-" sends the text to standard output, where run() collects it. Without
        // -layout a row's number and name need not come out on one line, which the heading search
        // relies on.
        const auto out =
            run(LUMITRAK_PDFTOTEXT, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        return out ? QString::fromUtf8(*out) : QString();
    }

    // Takes a page index from 0, while poppler counts from 1: index 0 asks for -f 1 -l 1. With
    // -singlefile the tool adds no page number to the file name, so the picture is exactly
    // page0.png. A failed run gives a null image.
    QImage page(int index) {
        const QString prefix = dir.filePath(QStringLiteral("page%1").arg(index));
        const QString number = QString::number(index + 1);
        if (!run(LUMITRAK_PDFTOPPM,
                 {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), number,
                  QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), path, prefix})) {
            return {};
        }
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The colour on the chart's page at a point of a lamp of a row, given in pixels of the
    // window from the lamp's centre.
    QColor colourAt(std::size_t row, Shape Panel::*lamp, QPointF fromCentre = {}) {
        const ui::ChartPlace place = ui::chartPlace(layout, row);
        const LampInfo& info = lampInfo(lamp);
        // A row draws the three signals apart, each with its own origin, so the lamp's signal
        // decides which origin counts.
        const QPointF origin = info.signal == SignalId::Main      ? place.main
                               : info.signal == SignalId::Distant ? place.distant
                                                                  : place.repeater;
        // The lamp's centre and the offset are in window pixels; mmPerPixel scales them to paper
        // before the origin, already in millimetres, is added.
        const QPointF mm =
            origin +
            (QRectF(layout.lampWidget(lamp)->geometry()).center() + fromCentre) * place.mmPerPixel;
        // A page is rendered once per test and kept under its index, as starting pdftoppm for each
        // point would be slow. A failed page is kept too, as a null image, and is not tried again.
        if (!pages.contains(place.page)) {
            pages.insert(place.page, page(place.page));
        }
        const QImage& image = pages[place.page];
        // An inch is 25.4 mm, so at 300 dpi a point 10 mm from the edge lies at 118.11 and falls
        // in pixel 118. Rounding down picks the pixel that contains the point.
        const QPoint pixel(static_cast<int>(std::floor(mm.x() * kDpi / 25.4)),
                           static_cast<int>(std::floor(mm.y() * kDpi / 25.4)));
        // This also catches a null image, whose rectangle contains no point. The test goes on, and
        // pixelColor then gives an invalid colour.
        EXPECT_TRUE(image.rect().contains(pixel)) << "page " << place.page;
        return image.pixelColor(pixel);
    }

    static constexpr int kDpi = 300;
    ui::Fonts fonts;
    QTemporaryDir dir;
    // Members are initialised in the order they are declared: dir must stand before path, and
    // fonts before layout.
    QString path = dir.filePath(QStringLiteral("chart.pdf"));
    TForm1 layout{fonts}; // for the places of the lamps, which every window shares
    QMap<int, QImage> pages;
};

// Allows a difference of up to 6 in each channel, both ends included: for a red of 0xDF, 223,
// anything from 217 to 229 passes. Alpha is not compared.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

// The one of the candidates that a colour is closest to.
QColor closest(QColor colour, std::initializer_list<QColor> candidates) {
    QColor best;
    int bestDistance = 0;
    for (const QColor& candidate : candidates) {
        const int r = colour.red() - candidate.red();
        const int g = colour.green() - candidate.green();
        const int b = colour.blue() - candidate.blue();
        // The squared distance orders the candidates as the true distance would, so no root is
        // needed.
        const int distance = r * r + g * g + b * b;
        // A default QColor is invalid, so the first candidate is taken whatever its distance. On a
        // tie the earlier one stays, and an empty list gives the invalid colour back.
        if (!best.isValid() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Gives the form #rrggbb, such as #efef2f for kYellow, so that a failed comparison prints
// something readable.
std::string name(QColor colour) {
    return colour.name().toStdString();
}

TEST_F(AspectChartTest, NamesEveryStateInTableOrderUnderItsRowNumber) {
    const QString all = text();
    // The last page ends with a form feed as well, so two pages would split into three parts, the
    // last one empty; SkipEmptyParts keeps the count right.
    const QStringList pageTexts = all.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    EXPECT_EQ(pageTexts.size(), ui::chartPageCount(states().size()));
    ASSERT_FALSE(pageTexts.isEmpty());
    EXPECT_TRUE(
        pageTexts[0].contains(QStringLiteral("Přehled návěstí rychlostní návěstní soustavy")));
    for (const char* mark : {"bliká pomalu (540 ms)", "bliká rychle (270 ms)"}) {
        EXPECT_TRUE(pageTexts[0].contains(QString::fromUtf8(mark))) << mark;
    }

    // Each row begins with its number and the aspect's name on a line of their own.
    const QRegularExpression heading(QStringLiteral("^\\s*(\\d+)\\s+(\\S.*?)\\s*$"),
                                     QRegularExpression::MultilineOption);
    // The two lists run in parallel: starts[i] is where the match for read[i] begins in the text.
    // A line "  22  Stůj" is read as 22 and "Stůj". The leading \s* also passes over a form feed,
    // so a heading may open a page. Any other line that begins with a number and some text would
    // be read as a row and fail the comparison.
    std::vector<std::pair<int, std::string>> read;
    std::vector<qsizetype> starts;
    for (const QRegularExpressionMatch& match : heading.globalMatch(all)) {
        read.emplace_back(match.captured(1).toInt(), match.captured(2).toStdString());
        starts.push_back(match.capturedStart());
    }
    std::vector<std::pair<int, std::string>> expected;
    for (std::size_t i = 0; i < states().size(); ++i) {
        expected.emplace_back(static_cast<int>(i) + 1, aspectName(states()[i].example));
    }
    // Must stop the test on a difference, because the code below indexes read and starts by state
    // and relies on equal lengths.
    ASSERT_EQ(read, expected);

    // The expected list takes its names from aspectName and would follow a change there; these
    // names are written out, so such a change shows.
    const std::array<std::pair<int, const char*>, 5> literal = {{
        {1, "Návěstidlo nesvítí"},
        {22, "Stůj"},
        {23, "Přivolávací návěst"},
        {26, "Rychlost 40 km/h a výstraha"},
        {46, "Rychlost 40 km/h a opakování návěsti Výstraha"},
    }};
    for (const auto& [row, text] : literal) {
        EXPECT_EQ(read[static_cast<std::size_t>(row - 1)].second, text) << "row " << row;
    }

    // Below its name, each row has its meaning and the selectors to set, however the
    // lines wrap.
    starts.push_back(all.size());
    // The text's end, added just before, closes the last block, so starts[i + 1] exists for the
    // last row too.
    for (std::size_t i = 0; i < states().size(); ++i) {
        // simplified() turns line breaks and runs of spaces into single spaces, so a sentence
        // wrapped on paper can be found as one string.
        const QString block = all.mid(starts[i], starts[i + 1] - starts[i]).simplified();
        const QString meaning = QString::fromStdString(aspectMeaning(states()[i].example));
        EXPECT_TRUE(block.contains(meaning)) << "row " << i + 1 << ": " << block.toStdString();
        const auto window = ui::windowInState(fonts, states()[i]);
        for (const QString& selector : ui::selectorsToSet(*window)) {
            EXPECT_TRUE(block.contains(QStringLiteral("• ") + selector))
                << "row " << i + 1 << ": " << selector.toStdString();
        }
    }
}

TEST_F(AspectChartTest, LampsShowTheWindowsColoursWhereTheChartDrawsThem) {
    struct Case {
        int row;
        // A pointer to member names the lamp, so one value finds its entry in the lamp table, its
        // widget and its place on the chart.
        Shape Panel::*lamp;
        QColor colour;
        QPointF fromCentre = {}; // in pixels of the window
    };
    const std::array<Case, 14> cases = {{
        {22, &Panel::s3, kRed}, // Stůj
        {22, &Panel::s1, kBlack},
        {22, &Panel::p1, kYellow},
        {22, &Panel::o2, kRed},
        {30, &Panel::s2, kGreen}, // Volno
        {30, &Panel::p2, kGreen},
        {30, &Panel::o3, kGreen},
        {2, &Panel::s1, kYellow}, // flashing slowly, drawn lit
        {2, &Panel::s2, kBlack},
        {10, &Panel::p1, kYellow}, // the distant signal flashing fast
        {10, &Panel::s5, kYellow},
        {10, &Panel::o4, kYellow, {-7.5, 0}}, // on the ring, left of the black disc
        {23, &Panel::s4, kWhite},             // calling-on, flashing slowly
        {24, &Panel::s4, kWhite},             // shunting, steady
    }};
    for (const Case& c : cases) {
        // Rows are written as printed, from 1, and the list of states counts from 0.
        const QColor seen = colourAt(static_cast<std::size_t>(c.row - 1), c.lamp, c.fromCentre);
        EXPECT_TRUE(near(seen, c.colour)) << "row " << c.row << " " << lampInfo(c.lamp).id << ": "
                                          << name(seen) << ", not " << name(c.colour);
    }
}

TEST_F(AspectChartTest, FlashingLampsCarryRaysOfTheirRate) {
    // Two points on the horizontal rays, right and left, in pixels of the window beyond the
    // lamp's edge: a slow flash has one long ray through both, a fast one two short rays
    // with a black gap at the second; a steady lamp has no ray at either.
    enum class Look { Steady, Slow, Fast };
    struct Case {
        int row;
        Shape Panel::*lamp;
        Look look;
        QColor colour;
    };
    const std::array<Case, 7> cases = {{
        {2, &Panel::s1, Look::Slow, kYellow},
        {3, &Panel::s1, Look::Fast, kYellow},
        {25, &Panel::s1, Look::Steady, kYellow},
        {4, &Panel::s2, Look::Slow, kGreen},
        {10, &Panel::p1, Look::Fast, kYellow},
        {14, &Panel::p2, Look::Slow, kGreen},
        {23, &Panel::s4, Look::Slow, kWhite},
    }};
    for (const Case& c : cases) {
        // The offsets count from the lamp's edge, so the radius is added first: for a lamp 20
        // pixels wide, 5 beyond the edge is 15 from the centre, and 8.5 beyond is 18.5.
        const double radius = layout.lampWidget(c.lamp)->width() / 2.0;
        for (const double side : {-1.0, 1.0}) {
            // Picks the closest of three colours instead of asking for a near match, since
            // smoothing at a thin ray's edge can mix its colour with what lies around it.
            const auto at = [&](double beyond) {
                return closest(colourAt(static_cast<std::size_t>(c.row - 1), c.lamp,
                                        {side * (radius + beyond), 0}),
                               {c.colour, kBlack, kPanel});
            };
            const QColor inner = at(5);
            const QColor middle = at(8.5);
            const std::string where = "row " + std::to_string(c.row) + " " + lampInfo(c.lamp).id +
                                      (side < 0 ? " left" : " right");
            // For a steady lamp it does not matter whether black or the panel's colour is found,
            // as long as it is not the lamp's own. For a flashing one the inner point proves a
            // ray, and the second point tells slow from fast.
            if (c.look == Look::Steady) {
                EXPECT_NE(name(inner), name(c.colour)) << where;
                EXPECT_NE(name(middle), name(c.colour)) << where;
            } else {
                EXPECT_EQ(name(inner), name(c.colour)) << where;
                EXPECT_EQ(name(middle), name(c.look == Look::Slow ? c.colour : kBlack)) << where;
            }
        }
    }
}

TEST(AspectChart, EachWindowIsInItsStateWithEveryFlashingLampLit) {
    const ui::Fonts fonts;
    for (std::size_t i = 0; i < states().size(); ++i) {
        const auto window = ui::windowInState(fonts, states()[i]);
        // The panel's selectors must give back the key of the state the window was made for;
        // otherwise the row would picture another state.
        EXPECT_EQ(selectorKey(window->panel()), states()[i].key) << "row " << i + 1;
        EXPECT_FALSE(window->Fa.isActive() || window->Sl.isActive()) << "row " << i + 1;
        for (const LampInfo& info : kLamps) {
            const LampCode look = lampLook(window->panel(), info);
            // Whatever look is not LampDark must be lit, flashing ones included: a chart made in
            // the dark half of a flash would show such a lamp as off.
            EXPECT_EQ(window->lampWidget(info.lamp)->isLit(), look != LampDark)
                << "row " << i + 1 << " " << info.id << " looks " << look;
        }
    }
}

// The lists are compared in order, so the sequence of the selectors counts as well as their
// captions. Row 1 has nothing to set and gives an empty list.
TEST(AspectChart, SelectorsReadAsTheWindowCaptionsThem) {
    const std::array<std::pair<int, QStringList>, 8> cases = {{
        {1, {}},
        {2, {QStringLiteral("Očekávejte (rychlost) ... 40 km/h")}},
        {22, {QStringLiteral("Stůj")}},
        {29, {QStringLiteral("Rychlost ... 100 km/h"), QStringLiteral("Výstraha")}},
        {39,
         {QStringLiteral("Rychlost ... 40 km/h"), QStringLiteral("Opakování návěsti ..."),
          QStringLiteral("Očekávejte (rychlost) ... 40 km/h")}},
        {43, {QStringLiteral("Stůj"), QStringLiteral("Přivolávací návěst")}},
        {44, {QStringLiteral("Stůj"), QStringLiteral("Posun dovolen")}},
        {46,
         {QStringLiteral("Rychlost ... 40 km/h"), QStringLiteral("Opakování návěsti ..."),
          QStringLiteral("Výstraha")}},
    }};
    const ui::Fonts fonts;
    for (const auto& [row, expected] : cases) {
        const auto window = ui::windowInState(fonts, states()[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(ui::selectorsToSet(*window), expected) << "row " << row;
    }
}

TEST(AspectChart, WritesAWholeChartOverAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    {
        // The inner block closes the old file before the chart is saved over it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    EXPECT_EQ(ui::saveAspectChart(path, ui::Fonts()), QString());
    QFile chart(path);
    ASSERT_TRUE(chart.open(QIODevice::ReadOnly));
    const QByteArray bytes = chart.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The header and the end marker together show that the old text is gone and the PDF was
    // written to its end; trimmed() allows for a line break after the marker.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // The chart must be the folder's only entry, so a temporary file left beside it fails the
    // test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("chart.pdf")});
}

TEST(AspectChart, AFileThatCannotBeWrittenGivesOneSentenceAndLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A regular file cannot hold a file, not even for root.
    const QString plain = dir.filePath(QStringLiteral("file.txt"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // /proc takes no new files from any user, so these two places fail for root as well.
    std::vector<QString> places = {plain + QStringLiteral("/chart.pdf"),
                                   QStringLiteral("/proc/lumitrak-chart.pdf")};
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    // Made for root too, although it is tried only for other users, because the checks at the end
    // expect the folder in either case.
    ASSERT_TRUE(QDir().mkdir(readOnly));
    if (geteuid() != 0) { // root writes into any folder
        ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        places.push_back(readOnly + QStringLiteral("/chart.pdf"));
    }
    for (const QString& path : places) {
        const QString error = ui::saveAspectChart(path, ui::Fonts());
        const QString start =
            QStringLiteral("Přehled návěstí nelze uložit do souboru „%1“: ").arg(path);
        EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
        // With no reason the message would be the start and a full stop, exactly one character
        // longer, so it must be longer than that.
        EXPECT_GT(error.size(), start.size() + 1) << "a reason: " << error.toStdString();
        // A reason taken from elsewhere may bring its own full stop; the sentence must still end
        // with just one.
        EXPECT_TRUE(error.endsWith(QLatin1Char('.')) && !error.endsWith(QStringLiteral("..")))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // Nothing half-written stays behind, not even a temporary file.
    EXPECT_TRUE(QDir(readOnly).isEmpty());
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces. The entries come sorted by name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("file.txt"), QStringLiteral("read-only")}));
    // Gives the owner the write permission back before the temporary folder is removed.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class ChartMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    // The menu that is open, or null; it must offer the chart first, then the learning mode, the
    // link to the state and the line of signals.
    QMenu* openMenu() {
        // The cast gives null both when no popup is open and when the popup is not a menu.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return nullptr;
        }
        std::vector<std::string> texts;
        for (const QAction* action : menu->actions()) {
            texts.push_back(action->text().toStdString());
            EXPECT_TRUE(action->isEnabled()) << texts.back();
        }
        // Compares the whole list, so an action added, renamed or moved has to be changed here
        // too. The check is not fatal, and the caller still gets the menu to close.
        EXPECT_EQ(texts, (std::vector<std::string>{"Uložit přehled návěstí jako PDF…",
                                                   "Procvičování návěstí", "Zkouška z návěstí…",
                                                   "Kopírovat odkaz na tuto návěst", "Trať…"}));
        return menu;
    }

    ProgramWindows windows;
    // Refers into windows and so must be declared after it.
    TForm1& form = windows.form1;
};

TEST_F(ChartMenuTest, RightClickOnAnEmptyPlaceOffersTheChartAndChangesNothing) {
    const QPoint empty(175, 300);
    // Makes sure the point lies on the form itself; if a widget is ever placed there, the test
    // stops instead of clicking on it.
    ASSERT_EQ(form.childAt(empty), nullptr);
    // A copy, not a reference, so that it keeps the state from before the click.
    const Panel before = form.panel();
    const QImage shown = form.grab().toImage();

    // Through the window, as the platform delivers it, so that the press becomes a
    // request for a context menu; the release comes once the menu is closed again.
    QTest::mousePress(form.windowHandle(), Qt::RightButton, {}, empty);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "no menu on a right click";
    // One pixel right of and below the click must lie within the menu, which shows that it opened
    // at the pointer.
    EXPECT_TRUE(menu->geometry().contains(form.mapToGlobal(empty) + QPoint(1, 1)));
    menu->close();
    QTest::mouseRelease(form.windowHandle(), Qt::RightButton, {}, empty);

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(form.panel() == before);
    EXPECT_EQ(form.grab().toImage(), shown);
}

TEST_F(ChartMenuTest, NoMenuWhileTheAboutWindowLocksTheWindow) {
    ASSERT_TRUE(form.handle(ClickAbout{}));
    ASSERT_FALSE(form.isEnabled());
    const QPoint empty(175, 300);
    QTest::mousePress(form.windowHandle(), Qt::RightButton, {}, empty);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Closes a menu that should not have opened, so that it does not take the release below or
    // stay open into later tests.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    QTest::mouseRelease(form.windowHandle(), Qt::RightButton, {}, empty);
}

TEST_F(ChartMenuTest, MenuKeyOffersTheChart) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Fixes where the focus is before the menu opens, so that the last check can tell it came back
    // after Escape.
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form.c1));
    const Panel before = form.panel();
    // What the platform sends the window for the keyboard's menu key.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    // sendEvent returns once the event is handled, so the menu has to be open by then without
    // holding up the caller in a loop of its own.
    QApplication::sendEvent(form.windowHandle(), &key);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "no menu for the menu key";
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(form.panel() == before);
    EXPECT_TRUE(form.c1->hasFocus());
}

// Compares, pixel by pixel, the form set up by the program with one built alone. Neither is shown
// here, as grab() renders a widget without that.
TEST(ChartMenu, TheWindowLooksAsWithoutIt) {
    ProgramWindows windows;
    const ui::Fonts fonts;
    TForm1 plain(fonts);
    plain.Fa.stop();
    plain.Sl.stop();
    EXPECT_EQ(windows.form1.grab().toImage(), plain.grab().toImage());
}

} // namespace
