// The session: what a screen reader is told after each event, and the view's number.
#include "panel_paths.h"
#include "signal/lamp_descriptions.h"
#include "signal/panel_view.h"
#include "signal/session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lumitrak {
namespace {

using namespace paths;

} // namespace

// Failures print the news as text.
void PrintTo(const News& news, std::ostream* out) {
    *out << static_cast<int>(news.signal) << " \"" << news.text << "\"";
}

namespace {

// Brings a fresh session to a starting point through the same handle call that the tests examine,
// dropping the news on the way. An event that is not taken is reported by name but does not stop
// the replay, because ASSERT cannot be used in a function that returns a value. An empty list
// gives an untouched session.
Session sessionAfter(std::initializer_list<UserEvent> events) {
    Session session;
    for (const UserEvent& event : events) {
        EXPECT_TRUE(session.handle(event).taken) << describe(event);
    }
    return session;
}

// The events in before only prepare the session; news is what the single last event must yield. An
// initializer_list does not own its elements: they live as long as the case here because the array
// of cases is brace-initialised as an aggregate. Copying a case out of that array would leave the
// copy pointing at elements that end with it.
struct NewsCase {
    const char* what;
    std::initializer_list<UserEvent> before;
    UserEvent event;
    std::vector<News> news;
};

TEST(Session, TellsTheNewAspectAndASidePanelJustShownAndNothingElse) {
    // An empty news list means that nothing at all may be told. The tick cases need this, since
    // otherwise a reader would be interrupted at every blink of a flashing lamp.
    const NewsCase cases[] = {
        {"caution", {}, toggle(c4), {{SignalId::Main, "Výstraha; svítí: Horní žlutá"}}},
        {"60 km/h under caution",
         {toggle(c4)},
         pick(c3, 2),
         {{SignalId::Main,
           "Rychlost 60 km/h a výstraha; svítí: Horní žlutá, Dolní žlutá, Žlutý pruh"}}},
        {"the distant signal shown",
         {pick(c6, 2)},
         toggle(c9),
         {{SignalId::Distant, "Samostatná předvěst: svítí: Zelená"}}},
        {"the repeater chosen",
         {toggle(c1), toggle(c9)},
         choose(c11),
         {{SignalId::Repeater, "Návěstní opakovač: svítí: Červená"}}},
        {"the side panel hidden", {toggle(c9)}, toggle(c9), {}},
        {"the same lamps again: a list clicked and not changed", {toggle(c4)}, clickClosed(c3), {}},
        {"the About window", {toggle(c4)}, ClickAbout{}, {}},
        {"a link", {}, ClickLink{LinkId::HomePage}, {}},
        {"a tick that lights a flashing lamp", {pick(c6, 2)}, fa, {}},
        {"a tick that shows a flashing distant lamp", {pick(c6, 2), toggle(c9)}, fa, {}},
    };
    for (const NewsCase& c : cases) {
        SCOPED_TRACE(c.what);
        Session session = sessionAfter(c.before);
        const Outcome outcome = session.handle(c.event);
        // Silence and refusal are different results: every event here is taken, even where it has
        // no news.
        EXPECT_TRUE(outcome.taken);
        EXPECT_EQ(outcome.news, c.news);
    }
}

// After c1 is ticked, c4 and c3 take no input, About is not open to be closed, and c11 is off
// while the side panel is hidden. One session serves all four events because each must leave it
// exactly as it was.
TEST(Session, ARefusedEventIsNoNewsAndChangesNothing) {
    Session session = sessionAfter({toggle(c1)});
    const Panel before = session.panel();
    const int version = session.version();
    for (const UserEvent& event :
         std::vector<UserEvent>{toggle(c4), pick(c3, 1), CloseAbout{}, choose(c11)}) {
        SCOPED_TRACE(describe(event));
        const Outcome outcome = session.handle(event);
        EXPECT_FALSE(outcome.taken);
        EXPECT_TRUE(outcome.news.empty());
        EXPECT_EQ(session.panel(), before);
        EXPECT_EQ(session.version(), version);
    }
}

// The page reads the view only when its number moves, so the number must move with every
// change of the panel and with nothing else.
TEST(Session, TheViewsNumberChangesExactlyWhenThePanelDoes) {
    Session session;
    // Mixes choices with ticks, some before anything flashes and some after pick(c6, 2) has given
    // the fast tick a lamp to blink, so that both changing and unchanging events can occur.
    const UserEvent events[] = {fa,           toggle(c1), fa,          sl, toggle(c1),
                                pick(c6, 2),  fa,         fa,          sl, clickClosed(c6),
                                ClickAbout{}, fa,         CloseAbout{}};
    for (const UserEvent& event : events) {
        SCOPED_TRACE(describe(event));
        const Panel before = session.panel();
        const int version = session.version();
        session.handle(event);
        // Comparing the two truth values checks both directions at once: a change without a new
        // number fails, and so does a new number without a change. The number need not grow by
        // one, only differ.
        EXPECT_EQ(session.version() != version, !(session.panel() == before));
        // The session's view must match one built afresh from the panel, so a stale text kept from
        // an earlier event would fail here.
        EXPECT_EQ(session.viewJson(), panelViewJson(session.panel()));
    }
}

// While a learner is asked about the aspect shown, nothing the session tells names it.
TEST(Session, ReadByLampsAloneNamesNoAspect) {
    Session session;
    session.setNaming(Naming::LampsOnly);
    const int version = session.version();
    // Setting the same naming again must not move the number, or the page would read an identical
    // view once more.
    session.setNaming(Naming::LampsOnly);
    EXPECT_EQ(session.version(), version);
    const Outcome outcome = session.handle(toggle(c1));
    ASSERT_EQ(outcome.news.size(), 1u);
    EXPECT_EQ(outcome.news[0].text, "svítí: Červená");
    EXPECT_EQ(session.mainSignalDescription(), "svítí: Červená");
    EXPECT_EQ(session.mainSignalToolTip(), "");
    EXPECT_EQ(session.viewJson().find("Stůj"), std::string::npos) << session.viewJson();

    // Naming is part of what the view says, so switching it moves the number although the panel
    // stays the same. The aspect's name then returns in the description and in the view.
    session.setNaming(Naming::Named);
    EXPECT_NE(session.version(), version);
    EXPECT_EQ(session.mainSignalDescription(), "Stůj; svítí: Červená");
    EXPECT_NE(session.viewJson().find("Stůj"), std::string::npos);
}

TEST(Session, NewsForThePageNamesTheSignalsGroupBox) {
    // The main signal is addressed as GroupBox1 and the repeater as GroupBox3, in the order of the
    // list. Quotes inside a text are escaped, Czech letters pass unchanged, and no news still
    // gives a valid empty array.
    const std::vector<News> news = {{SignalId::Main, "Stůj; svítí: Červená"},
                                    {SignalId::Repeater, "a \"quoted\" text"}};
    EXPECT_EQ(newsJson(news), "[{\"about\":\"GroupBox1\",\"text\":\"Stůj; svítí: Červená\"},"
                              "{\"about\":\"GroupBox3\",\"text\":\"a \\\"quoted\\\" text\"}]");
    EXPECT_EQ(newsJson({}), "[]");
}

} // namespace
} // namespace lumitrak
