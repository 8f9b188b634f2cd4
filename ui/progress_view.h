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
    QLabel* confusionsLabel = nullptr;
    QLabel* leechesLabel = nullptr;
    // The share of reviews the learner means to recall, in percent; a change is passed on
    // as a share once the box is left or its arrows used.
    QSpinBox* retentionBox = nullptr;
    std::function<void(double retention)> onRetention;

private:
    std::vector<QWidget*> tiles_;
};

} // namespace lumitrak::ui
