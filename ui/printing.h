// Printing through the desktop's printing dialog. Qt's printing library is loaded only when the
// learner first prints: where the program is built as a module beside it (lumitrak-printing),
// the program does not link it, so that nothing of it is loaded, relocated or mapped at
// start-up.
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace lumitrak::ui {

// Asks for a printer above PARENT and has PAINT draw the pages of the document named DOCUMENT
// on it; false when the learner cancelled, the printing could not be loaded, or PAINT failed.
bool printPages(QWidget* parent, const QString& document,
                const std::function<bool(QPagedPaintDevice&)>& paint);

} // namespace lumitrak::ui
