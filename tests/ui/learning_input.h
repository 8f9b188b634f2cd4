// Answering the practice window as a learner does: an option by its key, the confirmation
// by Enter, and a signal formed on the main window's panel by clicks and list keys.
#pragma once

#include "learn/catalog.h"
#include "ui/main_window.h"
#include "ui/practice_window.h"

#include <cstddef>

namespace lumitrak::testing {

// Presses the option's key (1 to 3) and then Enter.
void answerByKeys(ui::PracticeWindow& window, std::size_t option);
// Clicks the option's button and then the window's confirming button.
void answerByClicks(ui::PracticeWindow& window, std::size_t option);
// Forms the aspect on the main window, shown at its start, as its shortest path from the
// start sets it: a click on each box, keys on each list. False for a step it cannot take.
bool formOnPanel(ui::TForm1& form, const learn::Aspect& aspect);
// An option of the open question other than the right one.
std::size_t wrongOption(const learn::Question& question);

} // namespace lumitrak::testing
