// Where the desktop keeps a learner's progress between sittings: one JSON file in the
// program's data folder, replaced whole on every save so that a failed write never leaves
// half a file. A file that cannot be taken is moved aside under a dated name rather than
// overwritten, so nothing a learner has practised is ever lost. Nothing is written before
// the first save.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <variant>

namespace lumitrak::app {

struct LoadedProgress {
    learn::Deck deck;
    QString notice; // one Czech sentence when the kept file was refused; empty otherwise
};

class ProgressStore {
public:
    using Clock = std::function<QDateTime()>;

    // The program's data folder (QStandardPaths::AppDataLocation).
    ProgressStore();
    // Another folder, and another clock for the names of refused files.
    explicit ProgressStore(QString folder, Clock clock = &QDateTime::currentDateTime);

    QString filePath() const;

    // The kept deck; a fresh one when there is no file yet. A file that is corrupt or from a
    // newer version is moved aside, and the notice says so.
    LoadedProgress load(const learn::Catalog& catalog);
    // Replaces the file with DECK. Empty on success, otherwise one Czech sentence; the file
    // kept before is then as it was.
    QString save(const learn::Deck& deck);

    // Writes DECK to PATH, replaced whole or left as it was. Empty on success, otherwise
    // one Czech sentence.
    QString exportTo(const QString& path, const learn::Deck& deck) const;
    // Reads the progress in PATH, checked whole, and keeps it in place of the store's own.
    // The deck it holds, or one Czech sentence; nothing is replaced unless it succeeds.
    std::variant<learn::Deck, QString> importFrom(const QString& path,
                                                  const learn::Catalog& catalog);

private:
    QString moveAside(const QString& suffix, QString* error) const;

    QString folder_;
    Clock clock_;
    // Why load refused a kept file it could not move aside ("corrupt", "newer"); empty when
    // there is none. Saving over that file would lose it, so a save moves it aside first.
    QString refusedSuffix_;
};

} // namespace lumitrak::app
