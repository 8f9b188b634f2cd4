#include "ui/printing.h"

#include "ui/printing_dialog.h"

#ifdef LUMITRAK_PRINTING_MODULE
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>
#endif

namespace lumitrak::ui {
namespace {

#ifdef LUMITRAK_PRINTING_MODULE
// The module where it is installed beside the program, else where this build made it.
PrintWithDialog loadPrinting() {
    static const PrintWithDialog entry = [] {
        const QStringList places = {
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral(LUMITRAK_PRINTING_MODULE)),
            QStringLiteral(LUMITRAK_PRINTING_MODULE_BUILT),
        };
        for (const QString& place : places) {
            QLibrary module(place);
            if (auto found = reinterpret_cast<PrintWithDialog>(module.resolve(kPrintWithDialog))) {
                return found; // the module stays loaded for the rest of the run
            }
        }
        return PrintWithDialog{};
    }();
    return entry;
}
#endif

} // namespace

bool printPages(QWidget* parent, const QString& document,
                const std::function<bool(QPagedPaintDevice&)>& paint) {
#ifdef LUMITRAK_PRINTING_MODULE
    const PrintWithDialog print = loadPrinting();
    return print != nullptr && print(parent, document, paint);
#else
    return printWithDialog(parent, document, paint);
#endif
}

} // namespace lumitrak::ui
