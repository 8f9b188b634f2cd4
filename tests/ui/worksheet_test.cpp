// The worksheet read back as a teacher would: its text through pdftotext, its pictures
// through pdftoppm. The key must name what each picture shows, the sheets must hold no
// answer, and one seed must give one sheet.
#include "../common/chain_rule.h"
#include "learn/catalog.h"
#include "learn/worksheet.h"
#include "signal/lamps.h"
#include "tools/worksheet_pdf.h"
#include "ui/main_window.h"
#include "ui/shape_widget.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumitrak {
namespace {

const learn::Catalog& catalog() {
    static const learn::Catalog built = learn::Catalog::build();
    return built;
}

std::optional<QByteArray> run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program << " failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

int distance(QColor a, QColor b) {
    const int r = a.red() - b.red();
    const int g = a.green() - b.green();
    const int bl = a.blue() - b.blue();
    return r * r + g * g + bl * bl;
}

// The numbered lines "N. text" of a block of text, in order.
std::vector<std::string> numbered(const QString& block) {
    std::vector<std::string> lines;
    const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\. (.+?)\\s*$"),
                                  QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : line.globalMatch(block)) {
        EXPECT_EQ(match.captured(1).toInt(), static_cast<int>(lines.size()) + 1);
        lines.push_back(match.captured(2).toStdString());
    }
    return lines;
}

class WorksheetTest : public ::testing::Test {
protected:
    QString write(std::uint64_t seed) {
        const QString path = dir.filePath(QStringLiteral("list%1.pdf").arg(seed));
        const QString error =
            tools::saveWorksheet(path, catalog(), learn::makeWorksheet(catalog(), seed), fonts);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return path;
    }

    QStringList pages(const QString& path) {
        const auto out = run(LUMITRAK_PDFTOTEXT, {path, QStringLiteral("-")});
        return out ? QString::fromUtf8(*out).split(QLatin1Char('\f'), Qt::SkipEmptyParts)
                   : QStringList();
    }

    // The text printed just above an item's signal (its name, on the sheet to colour in),
    // however it wraps.
    QString textAbove(const QString& path, int page, std::size_t item) {
        const tools::WorksheetPlace place = tools::worksheetPlace(layout, page, item);
        const auto points = [](double mm) { return QString::number(std::lround(mm * 72 / 25.4)); };
        const auto out =
            run(LUMITRAK_PDFTOTEXT,
                {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                 QString::number(page + 1), QStringLiteral("-x"), points(place.topLeft.x() - 8),
                 QStringLiteral("-y"), points(place.topLeft.y() - 16), QStringLiteral("-W"),
                 points(44), QStringLiteral("-H"), points(15), path, QStringLiteral("-")});
        return out ? QString::fromUtf8(*out).simplified() : QString();
    }

    QImage picture(const QString& path, int page) {
        const QString prefix = dir.filePath(QStringLiteral("page%1").arg(page));
        const QString number = QString::number(page + 1);
        run(LUMITRAK_PDFTOPPM, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                                number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                                QStringLiteral("-png"), path, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The main signal's lamps lit in an item's picture: each lamp's centre in its own colour
    // rather than the head's black.
    std::set<std::string> litLamps(const QImage& image, int page, std::size_t item) {
        const tools::WorksheetPlace place = tools::worksheetPlace(layout, page, item);
        std::set<std::string> lit;
        for (const LampInfo& info : lampsOf(SignalId::Main)) {
            const ui::ShapeWidget& lamp = *layout.lampWidget(info.lamp);
            const QPointF mm = place.topLeft + QRectF(lamp.geometry()).center() * place.mmPerPixel;
            const QPoint pixel(static_cast<int>(std::floor(mm.x() * kDpi / 25.4)),
                               static_cast<int>(std::floor(mm.y() * kDpi / 25.4)));
            EXPECT_TRUE(image.rect().contains(pixel)) << info.id;
            const QColor seen = image.pixelColor(pixel);
            if (distance(seen, lamp.fillColor()) < distance(seen, Qt::black)) {
                lit.insert(info.id);
            }
        }
        return lit;
    }

    static std::set<std::string> lampsOfAspect(const learn::Aspect& aspect) {
        std::set<std::string> lit;
        const auto infos = lampsOf(SignalId::Main);
        for (std::size_t i = 0; i < aspect.outputs.main.size(); ++i) {
            if (aspect.outputs.main[i] != LampDark) {
                lit.insert(infos[i].id);
            }
        }
        return lit;
    }

    // The lamps lit in the paper form's "s1:slow s5:steady".
    static std::set<std::string> litOf(const std::string& lamps) {
        std::set<std::string> lit;
        for (const QString& lamp : QString::fromStdString(lamps).split(u' ', Qt::SkipEmptyParts)) {
            lit.insert(lamp.section(u':', 0, 0).toStdString());
        }
        return lit;
    }

    static constexpr int kDpi = 200;
    ui::Fonts fonts;
    QTemporaryDir dir;
    ui::TForm1 layout{fonts}; // for the places of the lamps, which every window shares
};

TEST_F(WorksheetTest, TheKeyNamesWhatEachPictureShowsAndTheSheetsHoldNoAnswer) {
    const QString path = write(5);
    const QStringList text = pages(path);
    ASSERT_EQ(text.size(), 4);
    const QString& key = text[3];
    const qsizetype colour = key.indexOf(QStringLiteral("Vybarvěte návěsti"));
    const qsizetype sequence = key.indexOf(QStringLiteral("Návěsti za sebou"));
    ASSERT_GT(colour, 0) << key.toStdString();
    ASSERT_GT(sequence, colour) << key.toStdString();
    const std::vector<std::string> named = numbered(key.left(colour));
    const std::vector<std::string> coloured = numbered(key.mid(colour, sequence - colour));
    ASSERT_EQ(named.size(), learn::kWorksheetItems);
    ASSERT_EQ(coloured.size(), learn::kWorksheetItems);

    // The first sheet names nothing, the second nothing but its names.
    for (const learn::Aspect& aspect : catalog().aspects()) {
        EXPECT_FALSE(text[0].contains(QString::fromStdString(aspect.name))) << aspect.name;
        EXPECT_FALSE(text[1].simplified().contains(QString::fromStdString(aspect.lamps)))
            << aspect.lamps;
    }

    const QImage toName = picture(path, 0);
    const QImage toColour = picture(path, 1);
    ASSERT_FALSE(toName.isNull() || toColour.isNull());
    std::set<std::set<std::string>> looks;
    for (std::size_t i = 0; i < learn::kWorksheetItems; ++i) {
        // The picture shows the lamps of an aspect of the name the key gives.
        const std::set<std::string> shown = litLamps(toName, 0, i);
        looks.insert(shown);
        bool fits = false;
        for (const learn::Aspect& aspect : catalog().aspects()) {
            fits = fits || (aspect.name == named[i] && lampsOfAspect(aspect) == shown);
        }
        EXPECT_TRUE(fits) << i + 1 << ". " << named[i];

        // The name beside an empty signal, its key entry that aspect's lamps.
        const std::size_t dash = coloured[i].rfind(" – ");
        ASSERT_NE(dash, std::string::npos) << coloured[i];
        const std::string name = coloured[i].substr(0, dash);
        EXPECT_EQ(textAbove(path, 1, i).toStdString(), std::to_string(i + 1) + ". " + name);
        std::vector<const learn::Aspect*> bearing;
        for (const learn::Aspect& aspect : catalog().aspects()) {
            if (aspect.name == name) {
                bearing.push_back(&aspect);
            }
        }
        ASSERT_EQ(bearing.size(), 1u) << name << " has no one answer to colour";
        EXPECT_EQ(coloured[i].substr(dash + std::string(" – ").size()), bearing[0]->lamps);
        EXPECT_TRUE(litLamps(toColour, 1, i).empty()) << "item " << i + 1 << " is coloured in";
    }
    EXPECT_GT(looks.size(), 6u) << "the pictures hardly differ";
}

// The sheet of signals in sequence: each picture is a next signal, the text above it the
// speed after the signal before, and the key names what the rule of the chain (as its
// sentences say it) gives that signal before whatever next signal shows those lamps.
TEST_F(WorksheetTest, TheKeyOfSignalsInSequenceObeysTheChain) {
    const QString path = write(5);
    const QStringList text = pages(path);
    ASSERT_EQ(text.size(), 4);
    const qsizetype from = text[3].indexOf(QStringLiteral("Návěsti za sebou"));
    ASSERT_GT(from, 0);
    const std::vector<std::string> key = numbered(text[3].mid(from));
    ASSERT_EQ(key.size(), learn::kWorksheetSequenceItems);
    for (const learn::Aspect& aspect : catalog().aspects()) {
        EXPECT_FALSE(text[2].contains(QString::fromStdString(aspect.name))) << aspect.name;
    }
    const QImage picture = this->picture(path, 2);
    ASSERT_FALSE(picture.isNull());
    const Setting speeds[] = {Setting::Clear, Setting::Speed40, Setting::Speed60, Setting::Speed80,
                              Setting::Speed100};
    std::set<std::string> answers;
    for (std::size_t i = 0; i < key.size(); ++i) {
        SCOPED_TRACE(std::to_string(i + 1) + ". " + key[i]);
        // Above the first row the crop reaches the heading's last line too.
        const std::string above = textAbove(path, 2, i).toStdString() + " ";
        std::optional<Setting> own;
        for (int k = 0; k < 5; ++k) {
            const std::string words =
                k == 0 ? std::string("traťová rychlost")
                       : "rychlost " + std::string(chain::kSpeedWords[k]) + " km/h";
            if (above.find(std::to_string(i + 1) + ". " + words + " ") != std::string::npos) {
                own = speeds[k];
            }
        }
        ASSERT_TRUE(own.has_value()) << above;
        const std::set<std::string> shown = litLamps(picture, 2, i);
        std::set<std::string> allowed;
        std::vector<std::optional<Setting>> afters{std::nullopt};
        afters.insert(afters.end(), std::begin(kAllSettings), std::end(kAllSettings));
        for (Setting next : kAllSettings) {
            for (std::optional<Setting> after : afters) {
                if (litOf(chain::expected(next, after).lamps) == shown) {
                    allowed.insert(chain::expected(*own, next).aspect);
                }
            }
        }
        EXPECT_EQ(allowed, std::set<std::string>{key[i]});
        answers.insert(key[i]);
    }
    EXPECT_GT(answers.size(), 4u) << "the items hardly differ";
}

TEST_F(WorksheetTest, OneSeedGivesOneSheetAndAnotherSeedAnother) {
    const QStringList first = pages(write(5));
    const QStringList again = pages(write(5));
    const QStringList other = pages(write(6));
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first, again);
    EXPECT_NE(first[3], other.value(3));
}

} // namespace
} // namespace lumitrak
