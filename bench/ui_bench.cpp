// What the real main window repaints per timer step and per click, and the instructions it
// spends on them (bench/run.sh runs this under callgrind).
//
//   lumitrak-ui-bench ticks [STEPS]    paints per 270 ms step, busiest aspects and a steady one
//   lumitrak-ui-bench events [ROUNDS]  paints per user event, to the end of its repaint
//   lumitrak-ui-bench line [STEPS]     paints per step in the line window, a line of ten
//                                      signals, against the lamps whose light changed
//   (tab-separated, one line per aspect or event)
//   add --instructions to count nothing and bracket each measured part for callgrind instead:
//   valgrind --tool=callgrind --collect-atstart=no lumitrak-ui-bench ticks --instructions
//   writes one dump per part, named in the dump's "desc: Trigger" line.
//
// A step is one tick of the 270 ms timer, and every other step also one of the 540 ms timer,
// each followed by the event loop's turn that repaints what the tick changed.
#include "app/program.h"
#include "signal/lamps.h"
#include "signal/line_view.h"
#include "signal/panel.h"
#include "signal/reachable.h"
#include "signal/user_actions.h"
#include "ui/fonts.h"
#include "ui/line_window.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPaintEvent>
#include <QRadioButton>
#include <QTest>

// The test build needs no valgrind: without its header the bench only counts paints.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
constexpr bool kCanBracket = true;
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
constexpr bool kCanBracket = false;
#endif

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace lumitrak;

namespace {

// ---- Finding the aspects to measure, from the logic alone -----------------------------------

struct Reached {
    Panel panel;
    std::vector<UserEvent> path;
};

// Every reachable state of the main selectors, by the exploration's shortest path, once
// with each side panel: none, the distant signal, the repeater. The start comes first.
std::vector<Reached> reachablePanels() {
    const std::vector<std::vector<UserEvent>> sidePanels = {
        {},
        {ToggleBox{CheckBoxId::c9}},
        {ToggleBox{CheckBoxId::c9}, ChooseRadio{RadioId::c11}},
    };
    std::vector<Reached> found{{startPanel(), {}}};
    for (const ReachableState& state : exploreReachableStates().states) {
        for (const std::vector<UserEvent>& side : sidePanels) {
            Reached reached{startPanel(), state.path};
            reached.path.insert(reached.path.end(), side.begin(), side.end());
            bool taken = true;
            for (const UserEvent& event : reached.path) {
                taken = taken && apply(reached.panel, event);
            }
            if (taken) {
                found.push_back(std::move(reached));
            }
        }
    }
    return found;
}

// Lamps that change on screen in one step: those of a hidden panel change nothing there.
int lampChanges(const Panel& before, const Panel& after) {
    int changes = 0;
    const auto count = [&](SignalId signal, bool shown) {
        for (const LampInfo& lamp : lampsOf(signal)) {
            changes += shown && (before.*lamp.lamp).visible != (after.*lamp.lamp).visible;
        }
    };
    count(SignalId::Main, true);
    count(SignalId::Distant, after.GroupBox2.visible);
    count(SignalId::Repeater, after.GroupBox3.visible);
    return changes;
}

void step(Panel& panel, int index) {
    timerTick(panel, TimerId::Fa);
    if (index % 2 == 1) {
        timerTick(panel, TimerId::Sl);
    }
}

// Lamp changes in the first eight steps.
int lampChangesOverEightSteps(Panel panel) {
    int total = 0;
    for (int i = 0; i < 8; ++i) {
        const Panel before = panel;
        step(panel, i);
        total += lampChanges(before, panel);
    }
    return total;
}

std::string describePath(const std::vector<UserEvent>& path) {
    if (path.empty()) {
        return "start";
    }
    std::string text;
    for (const UserEvent& event : path) {
        text += (text.empty() ? "" : ", ") + describe(event);
    }
    return text;
}

struct Aspect {
    std::string name;
    Reached reached;
};

// The busiest aspect with each side panel (none, distant signal, repeater), and the start
// state, where nothing flashes.
std::vector<Aspect> aspectsToMeasure() {
    const std::vector<Reached> panels = reachablePanels();
    std::vector<Aspect> aspects;
    const auto busiest = [&](const char* name, auto fits) {
        const Reached* best = nullptr;
        int bestChanges = -1;
        for (const Reached& reached : panels) {
            const int changes = lampChangesOverEightSteps(reached.panel);
            if (fits(reached.panel) && changes > bestChanges) {
                best = &reached;
                bestChanges = changes;
            }
        }
        if (best != nullptr) {
            aspects.push_back({name, *best});
        }
    };
    busiest("busiest, no side panel",
            [](const Panel& p) { return !p.GroupBox2.visible && !p.GroupBox3.visible; });
    busiest("busiest, distant signal", [](const Panel& p) { return p.GroupBox2.visible; });
    busiest("busiest, repeater", [](const Panel& p) { return p.GroupBox3.visible; });
    if (lampChangesOverEightSteps(panels.front().panel) == 0) {
        aspects.push_back({"steady (start)", panels.front()});
    }
    return aspects;
}

// ---- Counting what is painted ---------------------------------------------------------------

std::string className(const QWidget& widget) {
    const char* mangled = typeid(widget).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// What the widgets paint while counting is on. A frame is one repaint pass of a window: the
// delivery of an UpdateRequest, posted by update() or sent by repaint(), that paints anything.
struct PaintCounter {
    long paints = 0;
    long area = 0;
    long frames = 0;
    bool paintedWindowOrPanel = false;
    std::map<std::string, long> byClass;
    const QWidget* onlyIn = nullptr; // when set, the paints of that window alone

    void reset() {
        const QWidget* window = onlyIn;
        *this = PaintCounter{};
        onlyIn = window;
    }

    void paint(const QWidget& widget, const QPaintEvent& event) {
        if (onlyIn != nullptr && widget.window() != onlyIn) {
            return;
        }
        ++paints;
        for (const QRect& rect : event.region()) {
            area += static_cast<long>(rect.width()) * rect.height();
        }
        ++byClass[className(widget)];
        paintedWindowOrPanel = paintedWindowOrPanel || widget.isWindow() ||
                               qobject_cast<const QGroupBox*>(&widget) != nullptr;
    }
    std::string classes() const {
        std::string text;
        for (const auto& [name, count] : byClass) {
            text += (text.empty() ? "" : " ") + name + "x" + std::to_string(count);
        }
        return text.empty() ? "-" : text;
    }
};

class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    PaintCounter* counter = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        if (counter == nullptr || !receiver->isWidgetType()) {
            return QApplication::notify(receiver, event);
        }
        if (event->type() == QEvent::Paint) {
            counter->paint(*static_cast<QWidget*>(receiver), *static_cast<QPaintEvent*>(event));
        }
        if (event->type() != QEvent::UpdateRequest) {
            return QApplication::notify(receiver, event);
        }
        const long before = counter->paints;
        const bool handled = QApplication::notify(receiver, event);
        if (counter->paints > before) {
            ++counter->frames;
        }
        return handled;
    }
};

BenchApplication* benchApp() {
    return static_cast<BenchApplication*>(QCoreApplication::instance());
}

// A measured part: counted, or bracketed for callgrind.
class Measure {
public:
    explicit Measure(bool instructions) : instructions_(instructions) {}

    void start(PaintCounter& counter) const {
        counter.reset();
        if (instructions_) {
            CALLGRIND_TOGGLE_COLLECT;
        } else {
            benchApp()->counter = &counter;
        }
    }
    void stop(const std::string& label) const {
        if (instructions_) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(label.c_str());
        } else {
            benchApp()->counter = nullptr;
        }
    }
    bool instructions() const { return instructions_; }

private:
    bool instructions_;
};

void turn() {
    QApplication::processEvents();
}

// The program with its main window shown in the state a path of user events leads to, its
// own timers stopped so that only the bench's ticks drive it.
std::unique_ptr<app::Program> windowAt(const ui::Fonts& fonts, const std::vector<UserEvent>& path) {
    auto program = std::make_unique<app::Program>(fonts);
    ui::TForm1& form = program->form1;
    for (const UserEvent& event : path) {
        if (!program->handle(event)) {
            std::fprintf(stderr, "refused: %s\n", describe(event).c_str());
            std::exit(1);
        }
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the window was not exposed\n", stderr);
        std::exit(1);
    }
    form.Fa.stop();
    form.Sl.stop();
    for (int i = 0; i < 3; ++i) {
        turn();
    }
    return program;
}

// Returns the most frames that one tick of the step led to.
long tickStep(ui::TForm1& form, int index, const PaintCounter& counter) {
    long frames = counter.frames;
    form.handle(TimerTick{TimerId::Fa});
    turn();
    long most = counter.frames - frames;
    if (index % 2 == 1) {
        frames = counter.frames;
        form.handle(TimerTick{TimerId::Sl});
        turn();
        most = std::max(most, counter.frames - frames);
    }
    return most;
}

int runTicks(int steps, const Measure& measure) {
    const ui::Fonts fonts;
    if (!measure.instructions()) {
        std::printf("aspect\tsteps\tpaints/step\tmax paints/step\tframes/step\tmax frames/tick\t"
                    "area px/step\tpainted widgets\treached by\n");
    }
    for (const Aspect& aspect : aspectsToMeasure()) {
        const auto program = windowAt(fonts, aspect.reached.path);
        ui::TForm1* form = &program->form1;
        PaintCounter counter;
        // Two full cycles first: the first lighting of each lamp may fill caches.
        for (int i = 0; i < 8; ++i) {
            tickStep(*form, i, counter);
        }
        long maxPaintsPerStep = 0;
        long maxFramesPerTick = 0;
        measure.start(counter);
        for (int i = 0; i < steps; ++i) {
            const long before = counter.paints;
            maxFramesPerTick = std::max(maxFramesPerTick, tickStep(*form, i, counter));
            maxPaintsPerStep = std::max(maxPaintsPerStep, counter.paints - before);
        }
        measure.stop("ticks: " + aspect.name);
        if (!measure.instructions()) {
            std::printf("%s\t%d\t%.2f\t%ld\t%.2f\t%ld\t%.1f\t%s%s\t%s\n", aspect.name.c_str(),
                        steps, double(counter.paints) / steps, maxPaintsPerStep,
                        double(counter.frames) / steps, maxFramesPerTick,
                        double(counter.area) / steps, counter.classes().c_str(),
                        counter.paintedWindowOrPanel ? " (window or group box!)" : "",
                        describePath(aspect.reached.path).c_str());
        }
    }
    return 0;
}

// ---- Clicks -----------------------------------------------------------------------------------

struct Action {
    std::string name;
    std::vector<UserEvent> setUp; // from start, through handle()
    std::function<void(ui::TForm1&)> there;
    std::function<void(ui::TForm1&)> back;
};

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

std::vector<Action> actions() {
    return {
        {"click c1 (Stuj) on/off",
         {},
         [](ui::TForm1& f) { click(f.c1); },
         [](ui::TForm1& f) { click(f.c1); }},
        {"click c4 (Vystraha) on/off",
         {},
         [](ui::TForm1& f) { click(f.c4); },
         [](ui::TForm1& f) { click(f.c4); }},
        {"click c5 (Volno) on/off",
         {},
         [](ui::TForm1& f) { click(f.c5); },
         [](ui::TForm1& f) { click(f.c5); }},
        {"key Down/Up on c6 list",
         {},
         [](ui::TForm1& f) { QTest::keyClick(f.c6, Qt::Key_Down); },
         [](ui::TForm1& f) { QTest::keyClick(f.c6, Qt::Key_Up); }},
        {"click c11/c10 radios",
         {ToggleBox{CheckBoxId::c9}},
         [](ui::TForm1& f) { click(f.c11); },
         [](ui::TForm1& f) { click(f.c10); }},
        {"click c9 (side panel) on/off",
         {},
         [](ui::TForm1& f) { click(f.c9); },
         [](ui::TForm1& f) { click(f.c9); }},
    };
}

int runEvents(int rounds, const Measure& measure) {
    const ui::Fonts fonts;
    if (!measure.instructions()) {
        std::printf("user event\tevents\tpaints/event\tarea px/event\tframes/event\t"
                    "painted widgets\n");
    }
    for (const Action& action : actions()) {
        const auto program = windowAt(fonts, action.setUp);
        ui::TForm1* form = &program->form1;
        // Twice each way first, for the caches; the second round must end where the first
        // did, so that every measured round repeats the same work.
        Panel cycleStart;
        for (int i = 0; i < 2; ++i) {
            cycleStart = form->panel();
            action.there(*form);
            turn();
            action.back(*form);
            turn();
        }
        const Panel before = form->panel();
        if (before != cycleStart) {
            std::fprintf(stderr, "%s: the panel did not come back\n", action.name.c_str());
            return 1;
        }
        PaintCounter counter;
        measure.start(counter);
        for (int i = 0; i < rounds; ++i) {
            action.there(*form);
            turn();
            action.back(*form);
            turn();
        }
        measure.stop("events: " + action.name);
        if (form->panel() != before) {
            std::fprintf(stderr, "%s: the panel did not come back\n", action.name.c_str());
            return 1;
        }
        if (!measure.instructions()) {
            const double events = 2.0 * rounds;
            std::printf("%s\t%.0f\t%.2f\t%.1f\t%.2f\t%s\n", action.name.c_str(), events,
                        counter.paints / events, counter.area / events, counter.frames / events,
                        counter.classes().c_str());
        }
    }
    return 0;
}

} // namespace

// ---- The line window -------------------------------------------------------------------------

// A line of ten main signals after the distant one, cleared at every speed, so that its
// signals show steady and flashing lamps at both rates.
constexpr const char* kTenSignals = "trat=Pr,1:volno,2:40,3:volno,4:60,5:80,6:volno,7:100,"
                                    "8:60,9:volno,10:stuj&vlak=1";

// The lamps shown on the line whose light differs between two views of it: each main
// signal's own, the distant signal's and the cab repeater's.
long lampsChanged(const LineView& before, const LineView& after) {
    long changed = 0;
    const auto count = [&](const LineSignalView& a, const LineSignalView& b, SignalId shown) {
        for (std::size_t i = 0; i < a.panel.lamps.size(); ++i) {
            const bool differs = a.panel.lamps[i].lit != b.panel.lamps[i].lit;
            changed += differs && a.panel.lamps[i].lamp->signal == shown ? 1 : 0;
        }
    };
    for (std::size_t i = 0; i < before.signals.size(); ++i) {
        count(before.signals[i], after.signals[i], SignalId::Main);
    }
    if (before.distant && after.distant) {
        count(*before.distant, *after.distant, SignalId::Distant);
    }
    if (before.repeater && after.repeater) {
        count(*before.repeater, *after.repeater, SignalId::Repeater);
    }
    return changed;
}

int runLine(int steps, const Measure& measure) {
    const ui::Fonts fonts;
    const auto program = windowAt(fonts, {});
    ui::LineWindow& window = program->openLineWindow();
    if (const auto refused = window.openAddress(kTenSignals)) {
        std::fprintf(stderr, "%s\n", refused->c_str());
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the line window was not exposed\n", stderr);
        return 1;
    }
    PaintCounter counter;
    counter.onlyIn = &window;
    for (int i = 0; i < 8; ++i) {
        tickStep(program->form1, i, counter);
    }
    long lamps = 0;
    long maxPaintsPerStep = 0;
    measure.start(counter);
    for (int i = 0; i < steps; ++i) {
        const LineView before = window.shownView();
        const long paintsBefore = counter.paints;
        tickStep(program->form1, i, counter);
        lamps += lampsChanged(before, window.shownView());
        maxPaintsPerStep = std::max(maxPaintsPerStep, counter.paints - paintsBefore);
    }
    measure.stop("line: ten signals");
    if (!measure.instructions()) {
        std::printf("line\tsteps\tpaints/step\tmax paints/step\tlamps changed/step\t"
                    "frames/step\tpainted widgets\n");
        std::printf("ten signals\t%d\t%.2f\t%ld\t%.2f\t%.2f\t%s%s\n", steps,
                    double(counter.paints) / steps, maxPaintsPerStep, double(lamps) / steps,
                    double(counter.frames) / steps, counter.classes().c_str(),
                    counter.paintedWindowOrPanel ? " (window or group box!)" : "");
    }
    return 0;
}

int main(int argc, char** argv) {
    BenchApplication app(argc, argv);
    std::string mode;
    int count = 0;
    bool instructions = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--instructions") == 0) {
            instructions = true;
        } else if (mode.empty()) {
            mode = argv[i];
        } else {
            count = std::atoi(argv[i]);
        }
    }
    if (instructions && !kCanBracket) {
        std::fputs("built without valgrind/callgrind.h: install valgrind and rebuild\n", stderr);
        return 2;
    }
    const Measure measure(instructions);
    if (mode == "ticks") {
        return runTicks(count > 0 ? count : 200, measure);
    }
    if (mode == "events") {
        return runEvents(count > 0 ? count : 20, measure);
    }
    if (mode == "line") {
        return runLine(count > 0 ? count : 200, measure);
    }
    std::fputs("usage: lumitrak-ui-bench ticks|events|line [COUNT] [--instructions]\n", stderr);
    return 2;
}
