#include "ui/progress_view.h"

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
constexpr std::size_t kConfusionsShown = 5;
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

int percent(double share) {
    return static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 100));
}

// One aspect: its number, its signal and how surely it is known, on a shaded ground.
class AspectTile : public QWidget {
public:
    AspectTile(QWidget* parent, const Fonts& fonts, std::size_t number, QImage signal, double share)
        : QWidget(parent), font_(fonts.sansSerif(10, true)), number_(number),
          signal_(std::move(signal)), share_(share) {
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
                         QStringLiteral("%1 %").arg(percent(share_)));
    }

private:
    QFont font_;
    std::size_t number_;
    QImage signal_;
    double share_;
};

QString aspectName(const learn::Catalog& catalog, const std::string& id) {
    const std::optional<std::size_t> index = catalog.find(id);
    return index ? QString::fromStdString(catalog[*index].name) : QString::fromStdString(id);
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

QString kindName(learn::Kind kind) {
    switch (kind) {
    case learn::Kind::Name:
        return QStringLiteral("název");
    case learn::Kind::Meaning:
        return QStringLiteral("význam");
    case learn::Kind::Build:
        return QStringLiteral("sestavení na panelu");
    case learn::Kind::Side:
        return QStringLiteral("předvěst a opakovač");
    }
    return {};
}

ProgressView::ProgressView(QWidget* parent, const Fonts& fonts, const learn::Catalog& catalog,
                           const learn::Deck& deck, learn::Seconds now)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    const QFont heading = fonts.sansSerif(15, true);
    const QFont body = fonts.sansSerif(12);
    addParagraph(layout, QStringLiteral("Váš pokrok"), heading);
    dueLabel = addParagraph(layout,
                            QStringLiteral("K opakování nyní: %1 · nových karet dnes ještě: %2")
                                .arg(deck.dueCount(now))
                                .arg(deck.newLeftToday(now)),
                            body);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const learn::Aspect& aspect = catalog[i];
        const double share = deck.knownShare(aspect.id, now);
        auto* tile = new AspectTile(this, fonts, i + 1,
                                    mainSignalImage(aspect.outputs.main, fonts, kTileScale), share);
        const QString reading = QStringLiteral("%1. %2: známo na %3 %")
                                    .arg(i + 1)
                                    .arg(QString::fromStdString(aspect.name))
                                    .arg(percent(share));
        tile->setAccessibleName(reading);
        tile->setToolTip(reading);
        readAsGraphic(tile);
        grid->addWidget(tile, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        tiles_.push_back(tile);
    }
    layout->addLayout(grid);

    // A higher share asks for shorter intervals, and so for more reviews a day.
    auto* retentionRow = new QHBoxLayout;
    auto* retentionLabel = new QLabel(QStringLiteral("Cílová úspěšnost vybavení:"));
    retentionLabel->setFont(body);
    retentionBox = new QSpinBox;
    retentionBox->setFont(body);
    retentionBox->setRange(percent(learn::kMinRetention), percent(learn::kMaxRetention));
    retentionBox->setSuffix(QStringLiteral(" %"));
    retentionBox->setValue(percent(deck.settings().retention));
    retentionBox->setKeyboardTracking(false);
    retentionBox->setAccessibleName(QStringLiteral("Cílová úspěšnost vybavení"));
    retentionBox->setToolTip(QStringLiteral(
        "Jakou část opakovaných karet si chcete vybavit; čím vyšší, tím častěji se opakuje."));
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

    QStringList confusions;
    for (const learn::Confusion& confusion : deck.confusions()) {
        if (static_cast<std::size_t>(confusions.size()) == kConfusionsShown) {
            break;
        }
        confusions.append(
            QStringLiteral("„%1“ zaměněno za „%2“: %3×")
                .arg(aspectName(catalog, confusion.aspect), aspectName(catalog, confusion.takenFor))
                .arg(confusion.count));
    }
    addParagraph(layout, QStringLiteral("Nejčastější záměny"), fonts.sansSerif(12, true));
    confusionsLabel = addParagraph(layout,
                                   confusions.isEmpty() ? QStringLiteral("zatím žádné")
                                                        : confusions.join(QLatin1Char('\n')),
                                   body);

    QStringList leeches;
    for (const learn::CardKey& key : deck.leeches()) {
        leeches.append(
            QStringLiteral("%1 (%2)").arg(aspectName(catalog, key.aspect), kindName(key.kind)));
    }
    addParagraph(layout,
                 QStringLiteral("Stále zapomínané karty (zapomenuté %1× a vícekrát)")
                     .arg(learn::kLeechLapses),
                 fonts.sansSerif(12, true));
    leechesLabel = addParagraph(
        layout, leeches.isEmpty() ? QStringLiteral("žádné") : leeches.join(QLatin1Char('\n')),
        body);
    layout->addStretch();
}

} // namespace lumitrak::ui
