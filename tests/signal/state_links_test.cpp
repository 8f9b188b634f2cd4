// Links to the reachable states: every slug names one state, every link opens what it was
// copied from, and whatever else an address says is refused with one sentence.
#include "reference_table.h"
#include "signal/aspect_names.h"
#include "signal/signal_outputs.h"
#include "signal/state_links.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <variant>

namespace lumitrak {
namespace {

// Checks the links that name a reachable state by a slug, with an optional side panel and blue
// lamp. A link is turned into a fragment and into user events; the events are replayed on a fresh
// panel, and both the panel and the fragment must lead back to the same link. Parsing yields
// either a link or a reason for refusal, which refusedLink wraps into a full sentence. The
// exploration and the links built from it are created once, on first use, and shared by the tests,
// and an index into the links is also an index into the exploration's states and into kTable.
const Exploration& exploration() {
    static const Exploration explored = exploreReachableStates();
    return explored;
}

// Calling exploration() inside the initialiser finishes the exploration before the links are
// built, which also means that it is destroyed after them.
const StateLinks& links() {
    static const StateLinks built(exploration());
    return built;
}

// Letters lose their accents and capitals, and each run of other characters becomes a single
// hyphen, with none left at either end. So "  ŘEŽ  ďáblů, ťuk! " drops its outer blanks and the
// final mark, and its comma and blank together give one hyphen: "rez-dablu-tuk".
TEST(Slug, FoldsCzechNamesIntoAddressWords) {
    const struct {
        const char* name;
        const char* slug;
    } cases[] = {
        {"Rychlost 40 km/h a výstraha", "rychlost-40-km-h-a-vystraha"},
        {"Přivolávací návěst", "privolavaci-navest"},
        {"Posun dovolen - nezabezpečený", "posun-dovolen-nezabezpeceny"},
        {"Opakování návěsti Očekávejte rychlost 100 km/h",
         "opakovani-navesti-ocekavejte-rychlost-100-km-h"},
        {"  ŘEŽ  ďáblů, ťuk! ", "rez-dablu-tuk"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slugOf(c.name), c.slug) << c.name;
    }
}

TEST(StateLinks, EverySlugIsAnAddressWordOfItsNameAndNamesOneState) {
    ASSERT_EQ(links().size(), std::size(kTable));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < links().size(); ++i) {
        const std::string& slug = links().slug(i);
        EXPECT_EQ(links().name(i), kTable[i].aspect);
        // Only the beginning has to match, because a name borne by several states needs a suffix
        // to keep its slugs apart.
        EXPECT_TRUE(slug.starts_with(slugOf(kTable[i].aspect))) << slug;
        EXPECT_EQ(slug.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                  std::string::npos)
            << slug;
        // The second member of insert's result is false when the slug was already in the set.
        EXPECT_TRUE(seen.insert(slug).second) << slug << " twice";
        EXPECT_EQ(links().find(slug), i) << slug;
    }
    // The two calling-on aspects, with and without the red lamp, in table order.
    std::vector<std::string> callingOn;
    for (std::size_t i = 0; i < links().size(); ++i) {
        if (links().name(i) == "Přivolávací návěst") {
            callingOn.push_back(links().slug(i));
        }
    }
    // The first state keeps the plain slug and the second gets "-2", so the table's order decides
    // which address opens which state.
    EXPECT_EQ(callingOn, (std::vector<std::string>{"privolavaci-navest", "privolavaci-navest-2"}));
}

TEST(StateLinks, TheOfficialNameFindsTheFirstStateThatBearsIt) {
    for (std::size_t i = 0; i < links().size(); ++i) {
        const auto found = links().find(links().name(i));
        ASSERT_TRUE(found) << links().name(i);
        EXPECT_EQ(links().name(*found), links().name(i));
        // For the first state with a given name, the equal name and this limit leave only its own
        // index. A later state with that name must then find the earlier one, since the lookup is
        // the same.
        EXPECT_LE(*found, i);
    }
    EXPECT_FALSE(links().find("Rychlost 30 km/h"));
}

// Every state with every side panel and either state of the blue lamp's box: the link's
// events bring a fresh panel there, the link read back from it is the same link, and its
// fragment parses to it.
TEST(StateLinks, EveryLinkRoundTripsThroughThePanelAndTheAddress) {
    // Six links are tried for each state: three side panel choices, each with the blue lamp dark
    // and lit.
    for (std::size_t i = 0; i < links().size(); ++i) {
        for (const SidePanel side : {SidePanel::None, SidePanel::Distant, SidePanel::Repeater}) {
            for (const bool blue : {false, true}) {
                const StateLink link{i, side, blue};
                const std::string fragment = links().fragment(link);
                Panel panel = startPanel();
                for (const UserEvent& event : links().events(link)) {
                    // Every event must be one that the controls accept at that moment. CheckBox2
                    // takes input only while the repeater panel is shown, so a link with the blue
                    // lamp but another side panel, or none, has to pass through the repeater panel
                    // first.
                    ASSERT_TRUE(apply(panel, event)) << fragment << ": " << describe(event);
                }
                // The outputs are compared field by field and label6 is left out, because a lit
                // blue lamp hides the note that the stored state shows.
                const SignalOutputs shown = signalOutputs(panel);
                const SignalOutputs& state = exploration().states[i].outputs;
                EXPECT_EQ(shown.main, state.main) << fragment;
                EXPECT_EQ(shown.enabled, state.enabled) << fragment;
                EXPECT_EQ(shown.distant, state.distant) << fragment;
                EXPECT_EQ(shown.repeater, state.repeater) << fragment;
                EXPECT_EQ(panel.GroupBox2.visible, side == SidePanel::Distant) << fragment;
                EXPECT_EQ(panel.GroupBox3.visible, side == SidePanel::Repeater) << fragment;
                EXPECT_EQ(panel.o5.visible, blue) << fragment;
                EXPECT_EQ(links().linkOf(panel), link) << fragment;
                // Here the fragment is parsed with its leading "#"; the tests below pass it
                // without one, and both forms are accepted.
                const auto parsed = links().parse("#" + fragment);
                ASSERT_TRUE(std::holds_alternative<StateLink>(parsed)) << fragment;
                EXPECT_EQ(std::get<StateLink>(parsed), link) << fragment;
            }
        }
    }
    // Before any choice the selectors are those of the first row, nothing ticked.
    EXPECT_EQ(links().linkOf(startPanel()), (StateLink{0, SidePanel::None, false}));
}

TEST(StateLinks, AnAddressInAnyOrderOfItsItemsNamesTheSameState) {
    const auto parsed = links().parse("modra=1&panel=predvest&navest=volno");
    ASSERT_TRUE(std::holds_alternative<StateLink>(parsed));
    const StateLink link = std::get<StateLink>(parsed);
    EXPECT_EQ(links().name(link.state), "Volno");
    EXPECT_EQ(link.panel, SidePanel::Distant);
    EXPECT_TRUE(link.blue);
    // The side panel item may be left out, and modra=0 is a valid way to say that the lamp is
    // dark.
    const auto plain = links().parse("navest=volno&modra=0");
    ASSERT_TRUE(std::holds_alternative<StateLink>(plain));
    EXPECT_FALSE(std::get<StateLink>(plain).blue);
}

TEST(StateLinks, UnknownAndMalformedAddressesAreRefusedInOneSentence) {
    // There are two kinds of refusal: a well-formed address whose slug is unknown, and one whose
    // shape is wrong, such as an empty, repeated or unknown item or a missing navest. "Volno" is
    // refused although links().find accepts official names, so an address takes slugs only.
    const struct {
        const char* fragment;
        const char* says;
    } cases[] = {
        {"navest=rychlost-30-km-h", "návěst „rychlost-30-km-h“ simulátor nezná"},
        {"navest=Volno", "návěst „Volno“ simulátor nezná"},
        {"navest=privolavaci-navest-3", "návěst „privolavaci-navest-3“"},
        {"", "adresa „#“ není odkaz na návěst"},
        {"navest", "adresa „#navest“ není odkaz na návěst"},
        {"navest=", "není odkaz na návěst"},
        {"navest=volno&", "není odkaz na návěst"},
        {"&navest=volno", "není odkaz na návěst"},
        {"navest=volno&navest=stuj", "není odkaz na návěst"},
        {"navest=volno&panel=", "není odkaz na návěst"},
        {"navest=volno&panel=opakovač", "není odkaz na návěst"},
        {"navest=volno&panel=predvest&panel=opakovac", "není odkaz na návěst"},
        {"navest=volno&modra=2", "není odkaz na návěst"},
        {"navest=volno&modra", "není odkaz na návěst"},
        {"navest=volno&barva=modra", "není odkaz na návěst"},
        {"panel=predvest&modra=1", "adresa „#panel=predvest&modra=1“ není odkaz na návěst"},
    };
    for (const auto& c : cases) {
        const auto parsed = links().parse(c.fragment);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.fragment;
        const std::string sentence = refusedLink(std::get<std::string>(parsed));
        EXPECT_TRUE(sentence.starts_with("Odkaz nelze otevřít, protože ")) << sentence;
        EXPECT_NE(sentence.find(c.says), std::string::npos) << sentence;
        EXPECT_TRUE(sentence.ends_with("začíná ve výchozím stavu.")) << sentence;
        // The first full stop or line break must be the last character, which proves that the text
        // is one sentence on one line even with the address quoted inside it.
        EXPECT_EQ(sentence.find_first_of(".\n"), sentence.size() - 1) << sentence;
    }
}

} // namespace
} // namespace lumitrak
