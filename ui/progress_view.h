// What a learner can see of their progress, in the words of learn::progressText: every aspect
// as a small signal, shaded by how surely it is known; how many cards are due; what was taken
// for what most often; and the cards forgotten again and again. Built for one moment and never
// while a question is open, since it names every aspect beside its signal.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "ui/fonts.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;

namespace lumitrak::ui {

class ProgressView : public QWidget {
public:
    ProgressView(QWidget* parent, const Fonts& fonts, const learn::Catalog& catalog,
                 const learn::Deck& deck, learn::Seconds now);

    // One tile per aspect, in the catalogue's order.
    const std::vector<QWidget*>& tiles() const { return tiles_; }
    QLabel* dueLabel = nullptr;
    QLabel* examPlanLabel = nullptr; // hidden without an exam date
    QLabel* confusionsLabel = nullptr;
    QLabel* leechesLabel = nullptr;
    // The deck's settings: the share of reviews the learner means to recall, in percent,
    // the new cards a day, and the exam date when the box beside it is ticked. A change is
    // passed on as the whole settings once a box is left or its arrows used; the due count
    // and the plan are then read again from the deck.
    QSpinBox* retentionBox = nullptr;
    QSpinBox* newPerDayBox = nullptr;
    QCheckBox* examDateBox = nullptr;
    QDateEdit* examDateEdit = nullptr;
    std::function<void(const learn::Settings& settings)> onSettings;
    // Whether the settings can be changed at all.
    void setSettingsEnabled(bool enabled);

private:
    learn::Settings chosen() const;
    void settingsChanged();
    void readDeck();

    const learn::Catalog* catalog_;
    const learn::Deck* deck_;
    learn::Seconds now_;
    std::vector<QWidget*> tiles_;
};

} // namespace lumitrak::ui
