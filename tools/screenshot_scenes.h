// The window states that lumitrak-screenshot renders, as the events that lead to them from
// the start. The browser tests replay the same events on the page and compare pictures.
#pragma once

#include "signal/user_actions.h"

#include <vector>

namespace lumitrak {

struct Scene {
    const char* file;
    std::vector<UserEvent> events;
};

inline std::vector<Scene> screenshotScenes() {
    using enum CheckBoxId;
    using enum ListId;
    const TimerTick fa{TimerId::Fa};
    const TimerTick sl{TimerId::Sl};
    return {
        {"start.png", {}},
        {"caution-60-distant.png", {ToggleBox{c4}, ChooseItem{c3, 2}, ToggleBox{c9}, fa, sl}},
        {"expected-80-repeater.png",
         {ChooseItem{c6, 3}, ChooseItem{c3, 1}, ToggleBox{c9}, ChooseRadio{RadioId::c11}, fa, sl}},
        {"stop-repeater.png", {ToggleBox{c1}, ToggleBox{c9}, ChooseRadio{RadioId::c11}}},
        {"clear-100-distant.png", {ToggleBox{c5}, ChooseItem{c3, 4}, ToggleBox{c9}, fa, sl}},
    };
}

// The About window's client area, grabbed over the start state.
inline constexpr const char* kAboutScene = "about.png";

// The line window on a line, as it opens: the README's scene, and a teacher's line of ten
// signals, wider than the screen.
struct LineShot {
    const char* file;
    const char* address; // as --trat takes it: a scene's name or a line's address
};
inline constexpr LineShot kLineShots[] = {
    {"line-window.png", "vjezd-odbocka-40"},
    {"line-window-ten.png",
     "Pr,1:volno,2:40,3:volno,4:60,5:80,6:volno,7:100,8:60,9:volno,10:stuj&vlak=1"},
};

} // namespace lumitrak
