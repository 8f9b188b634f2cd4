// The three links of the windows: the home page (from both windows) and the contact
// address. Their targets are built into the program; the windows' layouts show them.
#pragma once

#include "signal/user_actions.h"

#include <QString>
#include <QUrl>

namespace lumitrak::ui {

QUrl homePageUrl(); // the address itself, without the "/" that the About window shows
QUrl contactUrl();  // "mailto:" and the contact address
QUrl linkTarget(LinkId link);

// Hands the target to the desktop's default application. A target that cannot be opened
// is dropped without a word: the simulator has nothing to tell the user about it.
void openLink(const QUrl& target);

} // namespace lumitrak::ui
