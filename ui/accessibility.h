// What assistive technologies meet in the windows. Painted shapes and pictures are left out
// unless they are marked as something to hear (a lamp, the About window's picture); the
// windows and the signals list only the children that are heard, so that a walk through a
// signal meets its lamps and nothing else. Links read as links with their address.
#pragma once

class QString;
class QWidget;

namespace lumitrak::ui {

// Puts the program's own accessible interfaces in place; the windows call it before any
// of their parts is read. Calling it again does nothing.
void installAccessibility();

// A part a user should not hear about: decoration, or a control never shown.
void leaveOutOfAccessibility(QWidget* widget);

// A shape, a picture or an area read as one graphic, by its accessible name and description.
void readAsGraphic(QWidget* widget);

// Drops the interface Qt made for the widget while it was still being built, before it was
// all that it is; the next request makes the right one.
void forgetAccessibleInterface(QWidget* widget);

// Tells assistive technologies that the widget's description is news to speak, also when
// its text is the same as before (a panel just shown reads what it shows).
void announceDescription(QWidget* widget);

// A part that paints nothing and is shown anew with each news to speak, as a notification:
// screen readers speak a notification when it appears, whatever has the focus.
QWidget* addAnnouncer(QWidget* window);
void announce(QWidget* announcer, const QString& news);

} // namespace lumitrak::ui
