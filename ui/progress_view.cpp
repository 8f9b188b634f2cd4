#include "ui/progress_view.h"

#include "learn/progress_text.h"
#include "ui/accessibility.h"
#include "ui/signal_picture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumitrak::ui {
namespace {

constexpr double kTileScale = 0.2;
constexpr int kColumns = 12;
const QColor kUnknown{0xF2, 0xF2, 0xF2};
const QColor kKnown{0x4C, 0xAF, 0x50};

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
        setFixedSize(signal_.width() + 14, signal_.height() + 34);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), shade(share_));
        painter.setPen(QColor(0xB0, 0xB0, 0xB0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setFont(font_);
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

QString lines(const std::vector<std::string>& texts, const std::string& none) {
    QStringList all;
    for (const std::string& line : texts) {
        all << text(line);
    }
    return all.isEmpty() ? text(none) : all.join(QLatin1Char('\n'));
}

QLabel* addParagraph(QVBoxLayout* layout, const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

} // namespace

ProgressView::ProgressView(QWidget* parent, const Fonts& fonts, const learn::Catalog& catalog,
                           const learn::Deck& deck, learn::Seconds now)
    : QWidget(parent) {
    const learn::ProgressText words = learn::progressText(catalog, deck, now);
    auto* layout = new QVBoxLayout(this);
    const QFont heading = fonts.sansSerif(15, true);
    const QFont body = fonts.sansSerif(12);
    addParagraph(layout, text(words.title), heading);
    dueLabel = addParagraph(layout, text(words.due), body);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const learn::Aspect& aspect = catalog[i];
        const learn::ProgressTile& shown = words.tiles[i];
        auto* tile = new AspectTile(this, fonts, i + 1,
                                    mainSignalImage(aspect.outputs.main, fonts, kTileScale),
                                    deck.knownShare(aspect.id, now), text(shown.percent));
        tile->setAccessibleName(text(shown.label));
        tile->setToolTip(text(shown.label));
        readAsGraphic(tile);
        grid->addWidget(tile, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        tiles_.push_back(tile);
    }
    layout->addLayout(grid);

    // A higher share asks for shorter intervals, and so for more reviews a day.
    auto* retentionRow = new QHBoxLayout;
    auto* retentionLabel = new QLabel(text(words.retention) + QLatin1Char(':'));
    retentionLabel->setFont(body);
    retentionBox = new QSpinBox;
    retentionBox->setFont(body);
    retentionBox->setRange(words.fewestRetentionPercent, words.mostRetentionPercent);
    retentionBox->setSuffix(QStringLiteral(" %"));
    retentionBox->setValue(words.retentionPercent);
    retentionBox->setKeyboardTracking(false);
    retentionBox->setAccessibleName(text(words.retention));
    retentionBox->setToolTip(text(words.retentionHelp));
    retentionLabel->setBuddy(retentionBox);
    QObject::connect(retentionBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (onRetention) {
            onRetention(value / 100.0);
        }
    });
    retentionRow->addWidget(retentionLabel);
    retentionRow->addWidget(retentionBox);
    retentionRow->addStretch();
    layout->addLayout(retentionRow);

    addParagraph(layout, text(words.confusionsHeading), fonts.sansSerif(12, true));
    confusionsLabel = addParagraph(layout, lines(words.confusions, words.none), body);
    addParagraph(layout, text(words.leechesHeading), fonts.sansSerif(12, true));
    leechesLabel = addParagraph(layout, lines(words.leeches, words.none), body);
    layout->addStretch();
}

} // namespace lumitrak::ui
