/*
 * Reads and writes a learner's deck as one JSON file. Loading reads a capped number of bytes and
 * parses them; when either step fails, the file is renamed aside and a fresh deck is returned with
 * a notice. When the renaming fails too, refusedSuffix_ carries that from load to the next save,
 * which has to move the file before it may write. Import uses the same reader and then save, so
 * the imported deck becomes the kept one, while export writes to a chosen path and leaves the
 * store's state alone.
 */
#include "app/progress_store.h"

#include "learn/progress_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <string>
#include <utility>

namespace lumitrak::app {
namespace {

const QString kFileName = QStringLiteral("progress.json");
// A refused file keeps its name with the time and why it was refused after it.
constexpr int kMaxAsideAttempts = 100;

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A reason as the system words it, to follow a colon inside a sentence.
QString clause(QString reason) {
    while (reason.endsWith(QLatin1Char('.'))) {
        reason.chop(1);
    }
    // A capital followed by another capital is kept, so "Access denied." becomes "access denied"
    // but "IO error" stays as it is. The empty check comes first because front() needs a
    // character.
    if (!reason.isEmpty() && reason.front().isUpper() &&
        (reason.size() == 1 || !reason.at(1).isUpper())) {
        reason.front() = reason.front().toLower();
    }
    return reason;
}

// The error alone tells a failure: an empty file gives empty text with an empty error and still
// goes on to the parser.
struct ReadResult {
    std::string text;
    QString error; // empty when the text was read
};

// At most one byte more than any file of ours, so that a huge file is refused unread.
ReadResult readCapped(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString()};
    }
    const QByteArray bytes = file.read(static_cast<qint64>(learn::kMaxProgressBytes) + 1);
    // A read that fails midway may still have returned bytes, so the error is checked before they
    // are taken for the whole text.
    if (file.error() != QFileDevice::NoError) {
        return {{}, file.errorString()};
    }
    return {bytes.toStdString(), {}};
}

// Replaces PATH with BYTES whole; the system's reason when it could not.
QString writeWhole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A write only fills the buffer and commit() takes a failed flush for success (a full
    // disk would leave an empty file in place of the old one), so the flush is checked here.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        // The reason is taken first because cancelWriting() sets an error of its own; the file at
        // the path stays as it was.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace

ProgressStore::ProgressStore()
    : ProgressStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) {}

ProgressStore::ProgressStore(QString folder, Clock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

QString ProgressStore::filePath() const {
    return QDir(folder_).filePath(kFileName);
}

// Returns the new name, or an empty string with the reason in ERROR, which must not be null. The
// time is read once, so the attempts differ only in their number:
// progress.json.2026-01-08T17-00-00.corrupt, then progress.json.2026-01-08T17-00-00-2.corrupt. The
// time has hyphens because Windows allows no colon in a file name.
QString ProgressStore::moveAside(const QString& suffix, QString* error) const {
    const QString stamp = clock_().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    QFile file(filePath());
    for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
        const QString tail =
            attempt == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(attempt);
        const QString aside = filePath() + QLatin1Char('.') + tail + QLatin1Char('.') + suffix;
        if (QFileInfo::exists(aside)) {
            continue; // an earlier refused file keeps its name
        }
        // A failed rename ends the search at once; only a name already taken leads to the next
        // number.
        if (file.rename(aside)) {
            return aside;
        }
        *error = file.errorString();
        return {};
    }
    *error = QStringLiteral("příliš mnoho odložených souborů");
    return {};
}

LoadedProgress ProgressStore::load(const learn::Catalog& catalog) {
    // Each load judges the file anew, so a refusal remembered from an earlier load must not make
    // the next save move a good file.
    refusedSuffix_.clear();
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        return {learn::Deck(catalog), {}};
    }
    const ReadResult read = readCapped(path);
    // Stands for a file that could not be read as well as for one that could not be parsed; only
    // the Newer reason changes it.
    QString suffix = QStringLiteral("corrupt");
    QString why;
    if (!read.error.isEmpty()) {
        why = QStringLiteral("Uložený postup nelze přečíst (%1)").arg(clause(read.error));
    } else {
        auto parsed = learn::readProgress(read.text, catalog);
        if (auto* deck = std::get_if<learn::Deck>(&parsed)) {
            return {std::move(*deck), {}};
        }
        if (std::get<learn::ProgressError>(parsed).reason == learn::ProgressError::Reason::Newer) {
            suffix = QStringLiteral("newer");
            why = QStringLiteral("Uložený postup pochází z novější verze programu");
        } else {
            why = QStringLiteral("Uložený postup je poškozený");
        }
    }
    QString error;
    const QString aside = moveAside(suffix, &error);
    if (aside.isEmpty()) {
        // Remembered only when the file is still in its place, so that save tries the move again
        // under the same suffix.
        refusedSuffix_ = suffix;
        return {learn::Deck(catalog),
                QStringLiteral("%1 a nelze ho odložit (%2), proto procvičování začíná od "
                               "začátku a nic se neuloží, dokud soubor „%3“ zůstane na místě.")
                    .arg(why, clause(error), nativePath(path))};
    }
    return {learn::Deck(catalog),
            QStringLiteral("%1, proto byl odložen jako „%2“ a procvičování začíná od začátku.")
                .arg(why, nativePath(aside))};
}

QString ProgressStore::save(const learn::Deck& deck) {
    const QString path = filePath();
    const auto failed = [&path](const QString& reason) {
        return QStringLiteral("Postup nelze uložit do souboru „%1“: %2.")
            .arg(nativePath(path), clause(reason));
    };
    // Tried again on every save until it succeeds. A failure returns before the suffix is cleared
    // and before anything is written; if the file has gone in the meantime, there is nothing to
    // move.
    if (!refusedSuffix_.isEmpty() && QFileInfo::exists(path)) {
        QString error;
        if (moveAside(refusedSuffix_, &error).isEmpty()) {
            return failed(
                QStringLiteral("dřívější nečitelný soubor nelze odložit (%1)").arg(clause(error)));
        }
    }
    // From here on the file at the path is the store's own, to be replaced by later saves and not
    // moved aside.
    refusedSuffix_.clear();
    // QSaveFile does not create folders, and the data folder may not exist before the first save;
    // mkpath also succeeds when it is already there.
    if (!QDir().mkpath(folder_)) {
        return failed(QStringLiteral("složku „%1“ nelze vytvořit").arg(nativePath(folder_)));
    }
    const QString reason = writeWhole(path, learn::progressJson(deck));
    return reason.isEmpty() ? QString() : failed(reason);
}

// Unlike save, this creates no folder and moves nothing aside: the folder of PATH must already
// exist, and a file at PATH is replaced.
QString ProgressStore::exportTo(const QString& path, const learn::Deck& deck) const {
    const QString reason = writeWhole(path, learn::progressJson(deck));
    if (reason.isEmpty()) {
        return {};
    }
    return QStringLiteral("Postup nelze uložit do souboru „%1“: %2.")
        .arg(nativePath(path), clause(reason));
}

std::variant<learn::Deck, QString> ProgressStore::importFrom(const QString& path,
                                                             const learn::Catalog& catalog) {
    const ReadResult read = readCapped(path);
    if (!read.error.isEmpty()) {
        return QStringLiteral("Soubor „%1“ nelze otevřít: %2.")
            .arg(nativePath(path), clause(read.error));
    }
    // Parsed in full before save is called, so a refused file leaves the kept progress alone. The
    // refused file itself is not renamed, unlike in load.
    auto parsed = learn::readProgress(read.text, catalog);
    if (const auto* refused = std::get_if<learn::ProgressError>(&parsed)) {
        return QStringLiteral("Soubor „%1“ nelze načíst: %2.")
            .arg(nativePath(path), clause(QString::fromStdString(refused->message)));
    }
    learn::Deck deck = std::get<learn::Deck>(std::move(parsed));
    // The deck is handed back only once it has been kept; if saving fails, the caller gets the
    // sentence and no deck.
    if (QString error = save(deck); !error.isEmpty()) {
        return error;
    }
    return deck;
}

} // namespace lumitrak::app
