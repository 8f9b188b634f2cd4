// Starts the simulator: the session and both windows are created at start-up, and the main
// window is shown; with --practice or --exam the practice window beside it.
#include "app/program.h"
#include "app/progress_store.h"
#include "app/state_link.h"
#include "learn/exam_settings.h"
#include "signal/line_address.h"
#include "signal/line_steps.h"
#include "ui/font_setup.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>
#include <vector>

namespace {

// While the application object starts, Qt's own complaints are held back; if it cannot
// start at all, one line says why, with the platform's first complaint as Qt's reason (or
// the first line of its fatal message when there was none), and the program ends cleanly
// instead of aborting.
QString& startupReason() {
    static QString reason;
    return reason;
}

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QString& reason = startupReason();
    const bool platform =
        context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa");
    if ((type == QtWarningMsg || type == QtCriticalMsg) && platform && reason.isEmpty()) {
        reason = message.simplified();
    }
    if (type == QtFatalMsg) {
        if (reason.isEmpty()) {
            reason = message.section(u'\n', 0, 0).simplified();
        }
        const QByteArray line = "lumitrak: cannot open a display (" + reason.toLocal8Bit() +
                                "); start the simulator from a graphical desktop\n";
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// What --help prints.
QString usage() {
    using namespace lumitrak::learn;
    return QStringLiteral(
               "Použití: lumitrak [VOLBA]\n"
               "Výukový simulátor rychlostní návěstní soustavy: zaškrtněte podmínky platné\n"
               "u hlavního návěstidla a okno ukáže jeho světla, předvěst a opakovač návěstí.\n"
               "\n"
               "Volby:\n"
               "  -h, --help          vypíše tuto nápovědu a skončí\n"
               "  -v, --version       vypíše verzi programu a skončí\n"
               "      --practice      otevře i okno procvičování návěstí\n"
               "      --exam [ČÍSLO]  otevře i okno zkoušky z návěstí; stejné číslo dá stejné\n"
               "                      otázky, bez čísla se vylosuje\n"
               "      --questions N   zkouška má N otázek (%1 až %2, jinak %3); jen s --exam\n"
               "      --pass P        zkouška je složena od P % správných odpovědí (%4 až %5,\n"
               "                      jinak %6); jen s --exam\n"
               "      --navest NÁVĚST začne v návěsti dané názvem (v uvozovkách), jejím slovem\n"
               "                      z odkazu (rychlost-40-km-h-a-vystraha) nebo celým odkazem\n"
               "      --prezentace [SLOVA]\n"
               "                      návěsti přes celou obrazovku pro projektor: šipky a "
               "PgUp/PgDn\n"
               "                      listují, Esc ukončí; bez SLOV všech 46 v pořadí tabulky,\n"
               "                      jinak jen návěsti dané slovy z odkazů oddělenými čárkami\n"
               "                      nebo trať (trat:vjezd-odbocka-40, trat:L:40,S3:stuj), jejíž\n"
               "                      vlak šipky posouvají po návěstidlech\n"
               "      --trat ADRESA   otevře i okno trati dané adresou z odkazu\n"
               "                      (trat=Pr,L:40,S3:stuj&vlak=1) nebo názvem scény\n"
               "                      (vjezd-odbocka-40)\n"
               "\n"
               "Platí i standardní volby Qt, například -platform offscreen nebo -style Fusion.\n"
               "Podrobnosti v manuálové stránce: man lumitrak\n")
        .arg(kFewestExamQuestions)
        .arg(kMostExamQuestions)
        .arg(kDefaultExamQuestions)
        .arg(kLowestPassPercent)
        .arg(kHighestPassPercent)
        .arg(kDefaultPassPercent);
}

// The argument as the user wrote it that carries the unknown option NAME.
QString spelledAs(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        const QString bare = argument.section(u'=', 0, 0);
        if (bare == QLatin1Char('-') + name || bare == QStringLiteral("--") + name) {
            return bare;
        }
    }
    return QStringLiteral("--") + name;
}

// The options that take a value, written with one dash or two.
bool takesAValue(const QString& bare) {
    for (const char* option : {"questions", "pass", "navest", "trat"}) {
        if (bare == QLatin1String("--") + QLatin1String(option) ||
            bare == QLatin1Char('-') + QLatin1String(option)) {
            return true;
        }
    }
    return false;
}

// The option in ARGUMENTS written with a value that it does not take, or an empty string.
QString givenAValue(const QStringList& arguments) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--")) {
            break;
        }
        const QString bare = argument.section(u'=', 0, 0);
        if (argument.startsWith(u'-') && argument.contains(u'=') && !takesAValue(bare)) {
            return bare;
        }
    }
    return {};
}

// The option that takes a value written last, with nothing after it, or an empty string.
QString lackingItsValue(const QStringList& arguments) {
    return arguments.size() > 1 && takesAValue(arguments.last()) ? arguments.last() : QString();
}

void complain(const QString& what) {
    const QByteArray line =
        "lumitrak: " + what.toLocal8Bit() + " (nápovědu vypíše lumitrak --help)\n";
    std::fputs(line.constData(), stderr);
}

// What the program opens besides the main window.
struct Start {
    bool practice = false;
    std::optional<std::uint64_t> exam; // the seed; 0 for one drawn at random
    int questions = lumitrak::learn::kDefaultExamQuestions;
    int passPercent = lumitrak::learn::kDefaultPassPercent;
    std::optional<lumitrak::StateLink> state;             // the state to start in
    std::optional<std::vector<std::size_t>> presentation; // the states the projector shows
    std::optional<lumitrak::LineSetup> projectedLine;     // or the line whose train it steps
    std::optional<lumitrak::LineSetup> line;              // the line the line window opens on
};

// The states named by slugs or names separated by commas, in their order; or one clause
// naming the first that names none.
std::variant<std::vector<std::size_t>, QString> presentedStates(const QString& list) {
    const lumitrak::StateLinks links = lumitrak::StateLinks::build();
    std::vector<std::size_t> states;
    for (const QString& word : list.split(u',')) {
        const auto state = links.find(word.trimmed().toStdString());
        if (!state) {
            return QString::fromStdString(lumitrak::unknownState(word.trimmed().toStdString()));
        }
        states.push_back(*state);
    }
    return states;
}

// Reads the program's own options into START; returns the exit status when the program is
// to end at once. Qt's own options (-platform, -style, ...) have left the arguments by then.
std::optional<int> readCommandLine(Start& start) {
    QCommandLineParser parser;
    // -version as well as --version, as Qt's own options are written with one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption practice(QStringLiteral("practice"));
    const QCommandLineOption exam(QStringLiteral("exam"));
    const QCommandLineOption questions(QStringLiteral("questions"), QString(), QStringLiteral("N"));
    const QCommandLineOption pass(QStringLiteral("pass"), QString(), QStringLiteral("P"));
    const QCommandLineOption navest(QStringLiteral("navest"), QString(), QStringLiteral("NÁVĚST"));
    const QCommandLineOption prezentace(QStringLiteral("prezentace"));
    const QCommandLineOption trat(QStringLiteral("trat"), QString(), QStringLiteral("ADRESA"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(practice);
    parser.addOption(exam);
    parser.addOption(questions);
    parser.addOption(pass);
    parser.addOption(navest);
    parser.addOption(prezentace);
    parser.addOption(trat);
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString valued = givenAValue(arguments);
        const QString lacking = lackingItsValue(arguments);
        if (!unknown.isEmpty()) {
            complain(QStringLiteral("neznámá volba %1").arg(spelledAs(arguments, unknown.first())));
        } else if (!valued.isEmpty()) {
            complain(QStringLiteral("volba %1 nebere hodnotu").arg(valued));
        } else if (!lacking.isEmpty()) {
            complain(QStringLiteral("volbě %1 chybí hodnota").arg(lacking));
        } else {
            complain(parser.errorText());
        }
        return 2;
    }
    // An exam's seed is the only argument, and only after --exam.
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(exam) && !positional.isEmpty()) {
        const std::optional<std::uint64_t> seed =
            lumitrak::learn::parseExamSeed(positional.first().toStdString());
        if (!seed) {
            complain(
                QStringLiteral("číslo zkoušky %1 není kladné celé číslo").arg(positional.first()));
            return 2;
        }
        start.exam = *seed;
        positional.removeFirst();
    }
    // The projector's own list, of aspects or a line after "trat:", is the only argument after
    // --prezentace.
    if (parser.isSet(prezentace)) {
        start.presentation.emplace();
        if (!positional.isEmpty() &&
            lumitrak::namesProjectedLine(positional.first().toStdString())) {
            const auto read = lumitrak::parseProjectedLine(positional.first().toStdString());
            if (const auto* sentence = std::get_if<std::string>(&read)) {
                complain(QString::fromStdString(*sentence));
                return 2;
            }
            start.presentation.reset();
            start.projectedLine = std::get<lumitrak::LineSetup>(read);
            positional.removeFirst();
        } else if (!positional.isEmpty()) {
            const auto states = presentedStates(positional.first());
            if (const auto* clause = std::get_if<QString>(&states)) {
                complain(*clause);
                return 2;
            }
            start.presentation = std::get<std::vector<std::size_t>>(states);
            positional.removeFirst();
        } else {
            for (std::size_t i = 0; i < lumitrak::StateLinks::build().size(); ++i) {
                start.presentation->push_back(i);
            }
        }
        if (parser.isSet(exam) || parser.isSet(practice)) {
            complain(QStringLiteral("volbu --prezentace nelze spojit s --practice ani --exam"));
            return 2;
        }
    }
    if (!positional.isEmpty()) {
        complain(QStringLiteral("nečekaný argument %1, program argumenty nebere")
                     .arg(positional.first()));
        return 2;
    }
    if (parser.isSet(practice) && parser.isSet(exam)) {
        complain(QStringLiteral("volby --practice a --exam nelze spojit"));
        return 2;
    }
    // The exam's length and pass mark shape an exam alone.
    for (const QCommandLineOption* option : {&questions, &pass}) {
        if (parser.isSet(*option) && !parser.isSet(exam)) {
            complain(QStringLiteral("volba --%1 platí jen s volbou --exam")
                         .arg(option->names().first()));
            return 2;
        }
    }
    if (parser.isSet(questions)) {
        const QString text = parser.value(questions);
        const std::optional<int> count = lumitrak::learn::parseExamQuestions(text.toStdString());
        if (!count) {
            complain(QStringLiteral("počet otázek %1 není celé číslo od %2 do %3")
                         .arg(text)
                         .arg(lumitrak::learn::kFewestExamQuestions)
                         .arg(lumitrak::learn::kMostExamQuestions));
            return 2;
        }
        start.questions = *count;
    }
    if (parser.isSet(pass)) {
        const QString text = parser.value(pass);
        const std::optional<int> percent = lumitrak::learn::parsePassPercent(text.toStdString());
        if (!percent) {
            complain(QStringLiteral("hranice složení %1 není celé číslo od %2 do %3")
                         .arg(text)
                         .arg(lumitrak::learn::kLowestPassPercent)
                         .arg(lumitrak::learn::kHighestPassPercent));
            return 2;
        }
        start.passPercent = *percent;
    }
    if (parser.isSet(navest)) {
        const auto read =
            lumitrak::app::readStateArgument(lumitrak::StateLinks::build(), parser.value(navest));
        if (const auto* sentence = std::get_if<QString>(&read)) {
            complain(*sentence);
            return 2;
        }
        start.state = std::get<lumitrak::StateLink>(read);
    }
    if (parser.isSet(trat)) {
        const auto read = lumitrak::parseLineArgument(parser.value(trat).toStdString());
        if (const auto* reason = std::get_if<std::string>(&read)) {
            complain(QString::fromStdString(lumitrak::refusedLineAddress(*reason)));
            return 2;
        }
        start.line = std::get<lumitrak::LineSetup>(read);
    }
    start.practice = parser.isSet(practice);
    if (parser.isSet(exam) && !start.exam) {
        start.exam = 0;
    }
    if (parser.isSet(help)) {
        std::fputs(usage().toUtf8().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs("Lumitrak " LUMITRAK_VERSION "\n", stdout);
        return 0;
    }
    return std::nullopt;
}

// The learner's deck kept in the store's file: read when the learner first practises,
// written after each answer, and moved to and from the page by export and import. The store
// finds its folder on first use, not at start-up.
void keepProgressIn(std::optional<lumitrak::app::ProgressStore>& kept,
                    lumitrak::app::Program& program) {
    using namespace lumitrak;
    const auto store = [&kept]() -> app::ProgressStore& {
        if (!kept) {
            kept.emplace();
        }
        return *kept;
    };
    program.deckKeeping.load = [store](const learn::Catalog& catalog, QString& notice) {
        app::LoadedProgress loaded = store().load(catalog);
        notice = loaded.notice;
        return std::move(loaded.deck);
    };
    program.deckKeeping.save = [store](const learn::Deck& deck) { return store().save(deck); };
    program.deckKeeping.exportTo = [store](const QString& path, const learn::Deck& deck) {
        return store().exportTo(path, deck);
    };
    program.deckKeeping.importFrom = [store](const QString& path, const learn::Catalog& catalog) {
        return store().importFrom(path, catalog);
    };
}

} // namespace

int main(int argc, char** argv) {
    // Before the application object, which starts Qt's font database on first use.
    lumitrak::ui::setUpFonts();
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    Start start;
    if (const std::optional<int> status = readCommandLine(start)) {
        return *status;
    }
    QCoreApplication::setApplicationName(QStringLiteral("Lumitrak"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(lumitrak::ui::aboutPicture())));

    const lumitrak::ui::Fonts fonts;
    // Before the program, which keeps its deck there; made when the learner first practises.
    std::optional<lumitrak::app::ProgressStore> store;
    lumitrak::app::Program program(fonts);
    keepProgressIn(store, program);
    if (start.state) {
        lumitrak::app::openStateLink(program, program.stateLinks(), *start.state);
    }
    program.form1.show();
    if (start.line) {
        program.openLineWindow().openLine(*start.line);
    }
    if (start.presentation) {
        program.startPresentation(*start.presentation);
    }
    if (start.projectedLine) {
        program.startLinePresentation(*start.projectedLine);
    }
    if (start.practice) {
        program.startPractice();
    } else if (start.exam) {
        lumitrak::learn::ExamSettings settings;
        settings.seed = *start.exam != 0 ? *start.exam : lumitrak::app::Program::randomExamSeed();
        settings.questions = start.questions;
        settings.passPercent = start.passPercent;
        program.startExam(settings);
    }
    return QApplication::exec();
}
