/*
 * Builds the learner's progress page from a single learn::progressText result, with the tiles'
 * shades taken from the deck's knownShare. The boxes are filled before their signals are
 * connected. After that a change runs through settingsChanged(), which gathers the values with
 * chosen(), hands them to onSettings and then has readDeck() refresh the due count and the plan.
 * The tiles, confusions and leeches stay as built, and every reading uses the moment given to the
 * constructor. The view keeps pointers to the catalogue and the deck, so both must outlive it.
 */
#include "ui/progress_view.h"

#include "learn/exam_plan.h"
#include "learn/progress_text.h"
#include "ui/accessibility.h"
#include "ui/signal_picture.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumitrak::ui {
namespace {

constexpr double kTileScale = 0.2;
constexpr int kFirstExamDaysAhead = 14;
constexpr int kColumns = 12;
const QColor kUnknown{0xF2, 0xF2, 0xF2};
const QColor kKnown{0x4C, 0xAF, 0x50};

// Blends each colour channel linearly between the two ends, with the share clamped first so that
// no channel leaves its range. A share of 0.5 gives red 242 - 83 = 159, green 208.5 rounded to 209
// and blue 161.
QColor shade(double share) {
    const double s = std::clamp(share, 0.0, 1.0);
    const auto mix = [s](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * s));
    };
    return QColor(mix(kUnknown.red(), kKnown.red()), mix(kUnknown.green(), kKnown.green()),
                  mix(kUnknown.blue(), kKnown.blue()));
}

// One aspect: its number, its signal and how surely it is known, on a shaded ground.
class AspectTile : public QWidget {
public:
    AspectTile(QWidget* parent, const Fonts& fonts, std::size_t number, QImage signal, double share,
               QString percent)
        : QWidget(parent), font_(fonts.sansSerif(10, true)), number_(number),
          signal_(std::move(signal)), share_(share), percent_(std::move(percent)) {
        // Leaves 7 pixels on either side of the signal, 16 above it for the number and 18 below
        // for the percentage. It has to measure the member, since the parameter has already been
        // moved from.
        setFixedSize(signal_.width() + 14, signal_.height() + 34);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), shade(share_));
        painter.setPen(QColor(0xB0, 0xB0, 0xB0));
        // A one-pixel outline reaches one pixel beyond its rectangle at the right and bottom, so
        // the rectangle is shrunk to keep those edges inside the tile.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setFont(font_);
        // White text needs the darker green of a high share; at exactly 0.6 the text is still
        // black.
        painter.setPen(share_ > 0.6 ? Qt::white : Qt::black);
        painter.drawText(QRect(0, 1, width(), 15), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(number_));
        painter.drawImage((width() - signal_.width()) / 2, 16, signal_);
        painter.drawText(QRect(0, height() - 16, width(), 15), Qt::AlignHCenter | Qt::AlignTop,
                         percent_);
    }

private:
    QFont font_;
    std::size_t number_;
    QImage signal_;
    double share_;
    QString percent_;
};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One text per line, or NONE when there are no texts, so that a heading never stands above an
// empty paragraph for want of entries.
QString lines(const std::vector<std::string>& texts, const std::string& none) {
    QStringList all;
    for (const std::string& line : texts) {
        all << text(line);
    }
    return all.isEmpty() ? text(none) : all.join(QLatin1Char('\n'));
}

QLabel* addParagraph(QVBoxLayout* layout, const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    // Plain text keeps QLabel from guessing at markup, so characters such as < are shown as they
    // are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

} // namespace

ProgressView::ProgressView(QWidget* parent, const Fonts& fonts, const learn::Catalog& catalog,
                           const learn::Deck& deck, learn::Seconds now)
    : QWidget(parent), catalog_(&catalog), deck_(&deck), now_(now) {
    const learn::ProgressText words = learn::progressText(catalog, deck, now);
    auto* layout = new QVBoxLayout(this);
    const QFont heading = fonts.sansSerif(15, true);
    const QFont body = fonts.sansSerif(12);
    addParagraph(layout, text(words.title), heading);
    dueLabel = addParagraph(layout, text(words.due), body);
    examPlanLabel = addParagraph(layout, text(words.examPlan), body);
    examPlanLabel->setVisible(!words.examPlan.empty());

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const learn::Aspect& aspect = catalog[i];
        // Tiles are matched to aspects by position alone, so progressText must give one for each
        // aspect in the catalogue's order.
        const learn::ProgressTile& shown = words.tiles[i];
        auto* tile = new AspectTile(this, fonts, i + 1,
                                    mainSignalImage(aspect.outputs.main, fonts, kTileScale),
                                    deck.knownShare(aspect.id, now), text(shown.percent));
        tile->setAccessibleName(text(shown.label));
        tile->setToolTip(text(shown.label));
        readAsGraphic(tile);
        // Fills the grid row by row: with 12 columns, index 14 (the tile numbered 15) lands in row
        // 1, column 2.
        grid->addWidget(tile, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        tiles_.push_back(tile);
    }
    layout->addLayout(grid);

    // A higher share asks for shorter intervals, and so for more reviews a day.
    auto* settingsRow = new QHBoxLayout;
    const auto labelled = [&](QWidget* box, const std::string& label, const std::string& help) {
        auto* shown = new QLabel(text(label) + QLatin1Char(':'));
        shown->setFont(body);
        shown->setBuddy(box);
        box->setFont(body);
        box->setAccessibleName(text(label));
        box->setToolTip(text(help));
        settingsRow->addWidget(shown);
        settingsRow->addWidget(box);
        settingsRow->addSpacing(16);
    };
    retentionBox = new QSpinBox;
    // The range comes before the value, because a spin box clamps a value to the range it has at
    // that moment, 0 to 99 by default.
    retentionBox->setRange(words.fewestRetentionPercent, words.mostRetentionPercent);
    retentionBox->setSuffix(QStringLiteral(" %"));
    retentionBox->setValue(words.retentionPercent);
    retentionBox->setKeyboardTracking(false);
    labelled(retentionBox, words.retention, words.retentionHelp);
    newPerDayBox = new QSpinBox;
    newPerDayBox->setRange(0, words.mostNewPerDay);
    newPerDayBox->setValue(words.newPerDayValue);
    // Without this, typing 12 would first pass on 1 as a setting of its own and then 12.
    newPerDayBox->setKeyboardTracking(false);
    labelled(newPerDayBox, words.newPerDay, words.newPerDayHelp);
    // The date is the exam's day as the learner's calendar reads it.
    examDateBox = new QCheckBox(text(words.examDate) + QLatin1Char(':'));
    examDateBox->setFont(body);
    examDateBox->setToolTip(text(words.examDateHelp));
    examDateEdit = new QDateEdit;
    examDateEdit->setFont(body);
    examDateEdit->setCalendarPopup(true);
    examDateEdit->setDisplayFormat(QStringLiteral("d. M. yyyy"));
    // The days the deck counts in.
    examDateEdit->setDateRange(QDate(1970, 1, 1), QDate(9999, 12, 31));
    examDateEdit->setKeyboardTracking(false);
    examDateEdit->setAccessibleName(text(words.examDate));
    examDateEdit->setToolTip(text(words.examDateHelp));
    // An empty or unreadable value gives an invalid date. That one test decides whether the box is
    // ticked, which date is shown and whether the date can be edited.
    const QDate kept = QDate::fromString(text(words.examDateValue), Qt::ISODate);
    examDateBox->setChecked(kept.isValid());
    // Two weeks ahead to begin with, by the deck's clock and its UTC days.
    const QDate today = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc()).date();
    examDateEdit->setDate(kept.isValid() ? kept : today.addDays(kFirstExamDaysAhead));
    examDateEdit->setEnabled(kept.isValid());
    settingsRow->addWidget(examDateBox);
    settingsRow->addWidget(examDateEdit);
    settingsRow->addStretch();
    layout->addLayout(settingsRow);
    // Connected only now, so that filling in the initial values above does not count as a change
    // by the learner.
    for (QSpinBox* box : {retentionBox, newPerDayBox}) {
        QObject::connect(box, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    }
    QObject::connect(examDateEdit, &QDateEdit::dateChanged, this, [this] { settingsChanged(); });
    QObject::connect(examDateBox, &QCheckBox::toggled, this, [this](bool on) {
        examDateEdit->setEnabled(on);
        settingsChanged();
    });

    addParagraph(layout, text(words.confusionsHeading), fonts.sansSerif(12, true));
    confusionsLabel = addParagraph(layout, lines(words.confusions, words.none), body);
    addParagraph(layout, text(words.leechesHeading), fonts.sansSerif(12, true));
    leechesLabel = addParagraph(layout, lines(words.leeches, words.none), body);
    layout->addStretch();
}

// Gathers the settings from all the boxes, whichever of them changed. The percentage becomes a
// share, 90 giving 0.9, and the date goes through its ISO text, the form the constructor reads it
// in. With the box unticked, examDay keeps the default of learn::Settings, whatever date the
// disabled field still shows.
learn::Settings ProgressView::chosen() const {
    learn::Settings settings;
    settings.retention = retentionBox->value() / 100.0;
    settings.newPerDay = newPerDayBox->value();
    if (examDateBox->isChecked()) {
        settings.examDay =
            learn::parseExamDate(examDateEdit->date().toString(Qt::ISODate).toStdString());
    }
    return settings;
}

void ProgressView::settingsChanged() {
    if (onSettings) {
        // The deck is const here, so it is up to the listener to store the settings in it. That
        // must happen before the call returns, or readDeck() would show the old count and plan.
        onSettings(chosen());
        readDeck();
    }
}

void ProgressView::readDeck() {
    const learn::ProgressText words = learn::progressText(*catalog_, *deck_, now_);
    dueLabel->setText(text(words.due));
    examPlanLabel->setText(text(words.examPlan));
    // Ticking or clearing the exam date can make the plan appear or vanish, so its visibility is
    // set anew along with its text.
    examPlanLabel->setVisible(!words.examPlan.empty());
}

void ProgressView::setSettingsEnabled(bool enabled) {
    // The boxes have different types, so the list's element type is spelled out; it could not be
    // deduced from them.
    for (QWidget* box : std::initializer_list<QWidget*>{retentionBox, newPerDayBox, examDateBox}) {
        box->setEnabled(enabled);
    }
    // The date needs both conditions: enabling the settings must not open the field while its box
    // is unticked.
    examDateEdit->setEnabled(enabled && examDateBox->isChecked());
}

} // namespace lumitrak::ui
