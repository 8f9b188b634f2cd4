// The learner's progress file against what befalls files: a corrupt one, one from a newer
// version, a folder that cannot be written, a full disk, and imports that must not be
// taken. Each is told in one sentence, and no byte kept before is lost.
#include "app/progress_store.h"
#include "learn/progress_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

using lumitrak::app::ProgressStore;
using namespace lumitrak::learn;

const QDateTime kNow(QDate(2026, 12, 17), QTime(8, 30, 0));

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// A deck after ANSWERS answers, some wrong, a day later whenever nothing is due, so that
// decks of other counts differ.
Deck practised(int answers) {
    Deck deck(catalog());
    Seconds now = 1'800'000'000;
    for (int i = 0; i < answers;) {
        const std::optional<CardKey> key = deck.next(now);
        if (!key) {
            now += kDay;
            continue;
        }
        deck.record(*key, i % 3 != 0, {}, now);
        now += 90;
        ++i;
    }
    return deck;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QByteArray json(const Deck& deck) {
    return QByteArray::fromStdString(progressJson(deck));
}

// The progress of DECK as a later version would write it: the schema's number one higher.
QByteArray newerJson(const Deck& deck) {
    nlohmann::json tree = nlohmann::json::parse(progressJson(deck));
    for (auto& [name, value] : tree.items()) {
        if (value.is_number_integer() && value.get<int>() == kSchemaVersion &&
            (name.find("schema") != std::string::npos ||
             name.find("version") != std::string::npos)) {
            value = kSchemaVersion + 1;
            return QByteArray::fromStdString(tree.dump());
        }
    }
    ADD_FAILURE() << "no schema version in " << tree.dump();
    return {};
}

// The progress of DECK with one reviewed card's aspect renamed to one no catalogue has.
QByteArray unknownAspectJson(const Deck& deck) {
    std::string text = progressJson(deck);
    const std::string id = '"' + deck.log().front().card.aspect + '"';
    const std::size_t at = text.find(id);
    EXPECT_NE(at, std::string::npos) << text;
    text.replace(at, id.size(), "\"c99/9/9\"");
    return QByteArray::fromStdString(text);
}

// Mounts of the test's own, in a mount namespace of its own, so that none outlives the
// test's process whatever happens. Empty when mounting is possible, otherwise why not.
std::string privateMounts() {
    if (geteuid() != 0) {
        return "mounting a file system needs root";
    }
    if (unshare(CLONE_NEWNS) != 0) {
        return std::string("no mount namespace of its own: ") + std::strerror(errno);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    }
    return {};
}

bool canCreateIn(const QString& folder) {
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.remove();
    return true;
}

class ProgressStoreTest : public testing::Test {
protected:
    ~ProgressStoreTest() override {
        if (mounted_) {
            umount2(folder_.toLocal8Bit().constData(), MNT_DETACH);
        }
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ProgressStore store() const {
        return ProgressStore(folder_, [] { return kNow; });
    }
    QString file() const { return QDir(folder_).filePath(QStringLiteral("progress.json")); }

    // Makes the folder refuse new files: by its mode, or where that does not hold (for
    // root), by a read-only bind mount over it. Empty, or why it could not.
    std::string makeReadOnly() {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
        if (!canCreateIn(folder_)) {
            return {};
        }
        if (std::string why = privateMounts(); !why.empty()) {
            return "the folder's mode does not hold and " + why;
        }
        const QByteArray path = folder_.toLocal8Bit();
        if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            return std::string("bind mount: ") + std::strerror(errno);
        }
        mounted_ = true;
        if (mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
            return std::string("read-only remount: ") + std::strerror(errno);
        }
        return canCreateIn(folder_) ? "the read-only mount takes new files" : "";
    }

    void makeWritable() {
        if (mounted_) {
            ASSERT_EQ(umount2(folder_.toLocal8Bit().constData(), 0), 0) << std::strerror(errno);
            mounted_ = false;
        }
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A file system of 64 KiB of its own for the folder, holding KEPT as the progress file
    // and filled up to its last byte. Empty, or why it could not.
    std::string fillDisk(const QByteArray& kept) {
        if (std::string why = privateMounts(); !why.empty()) {
            return why;
        }
        if (mount("tmpfs", folder_.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
            return std::string("tmpfs: ") + std::strerror(errno);
        }
        mounted_ = true;
        writeBytes(file(), kept);
        QFile filler(QDir(folder_).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return "the filler cannot be created";
        }
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return {};
    }

    QTemporaryDir temporary_;
    QString folder_ = QDir(temporary_.path()).filePath(QStringLiteral("Lumitrak"));
    bool mounted_ = false;
};

TEST_F(ProgressStoreTest, NothingIsWrittenUntilTheFirstSaveWhichLoadsBack) {
    ProgressStore first = store();
    const auto fresh = first.load(catalog());
    EXPECT_TRUE(fresh.notice.isEmpty()) << fresh.notice.toStdString();
    EXPECT_EQ(json(fresh.deck), json(Deck(catalog())));
    EXPECT_FALSE(QFileInfo::exists(folder_));

    const Deck deck = practised(12);
    EXPECT_EQ(first.save(deck).toStdString(), "");
    const auto loaded = store().load(catalog());
    EXPECT_TRUE(loaded.notice.isEmpty()) << loaded.notice.toStdString();
    EXPECT_EQ(json(loaded.deck), json(deck));
    EXPECT_EQ(entries(folder_), QStringList{QStringLiteral("progress.json")});
}

// A file that cannot be taken is moved aside whole under a dated name, never over an earlier
// one, the learner is told so, and practice starts afresh.
TEST_F(ProgressStoreTest, ARefusedFileIsMovedAsideAndPracticeStartsAfresh) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* suffix;
        const char* says;
    };
    const Deck deck = practised(12);
    const Case cases[] = {
        {"cut short", json(deck).left(json(deck).size() / 2), "corrupt", "poškozený"},
        {"not a progress file", "[1, 2, 3]", "corrupt", "poškozený"},
        {"an unknown aspect", unknownAspectJson(deck), "corrupt", "poškozený"},
        {"from a newer version", newerJson(deck), "newer", "novější verze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(folder_).removeRecursively() && QDir().mkpath(folder_));
        const QString stamp = file() + QStringLiteral(".2026-12-17T08-30-00");
        const QStringList asides = {stamp + QLatin1Char('.') + QLatin1String(c.suffix),
                                    stamp + QStringLiteral("-2.") + QLatin1String(c.suffix)};
        for (const QString& aside : asides) {
            writeBytes(file(), c.bytes);
            ProgressStore refusing = store();
            const auto loaded = refusing.load(catalog());
            EXPECT_EQ(json(loaded.deck), json(Deck(catalog())));
            const std::string notice = loaded.notice.toStdString();
            EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
            EXPECT_NE(notice.find("„" + QDir::toNativeSeparators(aside).toStdString() + "“"),
                      std::string::npos)
                << notice;
            EXPECT_TRUE(notice.find(". ") == std::string::npos && notice.back() == '.')
                << "one sentence: " << notice;
            EXPECT_EQ(bytesOf(aside), c.bytes);
            EXPECT_FALSE(QFileInfo::exists(file()));
        }
        EXPECT_EQ(bytesOf(asides.front()), c.bytes) << "the first one kept";
    }
}

enum class Fault { ReadOnlyFolder, FolderUnderAFile, FullDisk };

class ProgressStoreFaultTest : public ProgressStoreTest,
                               public testing::WithParamInterface<Fault> {};

// A save that cannot be written says so and leaves the file kept before as it was, with
// nothing half-written beside it.
TEST_P(ProgressStoreFaultTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
    const QByteArray kept = json(practised(5));
    QStringList before;
    if (GetParam() == Fault::FolderUnderAFile) {
        QDir().mkpath(temporary_.path());
        writeBytes(folder_, "a file, not a folder");
        folder_ += QStringLiteral("/Lumitrak");
    } else if (GetParam() == Fault::ReadOnlyFolder) {
        ASSERT_TRUE(QDir().mkpath(folder_));
        writeBytes(file(), kept);
        if (const std::string why = makeReadOnly(); !why.empty()) {
            GTEST_SKIP() << "no folder that refuses writes here: " << why;
        }
    } else {
        ASSERT_TRUE(QDir().mkpath(folder_));
        if (const std::string why = fillDisk(kept); !why.empty()) {
            GTEST_SKIP() << "no full disk to be had here: " << why;
        }
    }
    before = entries(folder_);

    ProgressStore full = store();
    const std::string error = full.save(practised(40)).toStdString();
    const std::string opening =
        "Postup nelze uložit do souboru „" + QDir::toNativeSeparators(file()).toStdString() + "“: ";
    EXPECT_EQ(error.rfind(opening, 0), 0u) << error;
    EXPECT_GT(error.size(), opening.size() + 1) << "a reason given: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.back(), '.') << error;
    if (GetParam() != Fault::FolderUnderAFile) {
        EXPECT_EQ(bytesOf(file()), kept);
    }
    EXPECT_EQ(entries(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgressStoreFaultTest,
                         testing::Values(Fault::ReadOnlyFolder, Fault::FolderUnderAFile,
                                         Fault::FullDisk),
                         [](const testing::TestParamInfo<Fault>& info) {
                             switch (info.param) {
                             case Fault::ReadOnlyFolder:
                                 return "ReadOnlyFolder";
                             case Fault::FolderUnderAFile:
                                 return "FolderUnderAFile";
                             case Fault::FullDisk:
                                 return "FullDisk";
                             }
                             return "";
                         });

// A refused file in a folder that cannot be written stays where it is, and is not saved over
// once the folder can be written again.
TEST_F(ProgressStoreTest, ARefusedFileThatCannotBeMovedIsNotSavedOver) {
    ASSERT_TRUE(QDir().mkpath(folder_));
    const QByteArray corrupt = "{\"cut short";
    writeBytes(file(), corrupt);
    if (const std::string why = makeReadOnly(); !why.empty()) {
        GTEST_SKIP() << "no folder that refuses writes here: " << why;
    }
    ProgressStore refusing = store();
    const auto loaded = refusing.load(catalog());
    const std::string notice = loaded.notice.toStdString();
    EXPECT_NE(notice.find("nelze ho odložit"), std::string::npos) << notice;
    EXPECT_EQ(bytesOf(file()), corrupt);

    makeWritable();
    EXPECT_EQ(refusing.save(practised(3)).toStdString(), "");
    EXPECT_EQ(bytesOf(file() + QStringLiteral(".2026-12-17T08-30-00.corrupt")), corrupt);
    EXPECT_EQ(bytesOf(file()), json(practised(3)));
}

// An import is untrusted: it replaces the kept progress only when the whole file is good.
TEST_F(ProgressStoreTest, AnImportReplacesNothingUntilTheWholeFileIsGood) {
    ProgressStore kept = store();
    ASSERT_EQ(kept.save(practised(5)).toStdString(), "");
    const QByteArray before = bytesOf(file());
    const Deck other = practised(20);
    ASSERT_NE(json(other), before);
    const QString elsewhere = QDir(temporary_.path()).filePath(QStringLiteral("export.json"));

    struct Case {
        const char* what;
        std::optional<QByteArray> bytes; // none: no such file
    };
    const Case refused[] = {
        {"no such file", std::nullopt},
        {"cut short", json(other).chopped(3)},
        {"an unknown aspect", unknownAspectJson(other)},
        {"from a newer version", newerJson(other)},
        {"far too large", QByteArray(static_cast<qsizetype>(kMaxProgressBytes) + 1, ' ')},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        QFile::remove(elsewhere);
        if (c.bytes) {
            writeBytes(elsewhere, *c.bytes);
        }
        const auto result = kept.importFrom(elsewhere, catalog());
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        const std::string error = std::get<QString>(result).toStdString();
        EXPECT_EQ(
            error.rfind("Soubor „" + QDir::toNativeSeparators(elsewhere).toStdString() + "“ nelze ",
                        0),
            0u)
            << error;
        EXPECT_EQ(bytesOf(file()), before);
    }

    EXPECT_EQ(kept.exportTo(elsewhere, other).toStdString(), "");
    const auto imported = kept.importFrom(elsewhere, catalog());
    ASSERT_TRUE(std::holds_alternative<Deck>(imported))
        << std::get<QString>(imported).toStdString();
    EXPECT_EQ(json(std::get<Deck>(imported)), json(other));
    EXPECT_EQ(bytesOf(file()), json(other));

    const QString underAFile = QDir(elsewhere).filePath(QStringLiteral("export.json"));
    const std::string error = kept.exportTo(underAFile, other).toStdString();
    EXPECT_EQ(error.rfind("Postup nelze uložit do souboru „", 0), 0u) << error;
}

} // namespace
