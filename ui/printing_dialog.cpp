// The printing dialog and the printer, the only part of the program that needs Qt's printing
// library: built into the module lumitrak-printing where the program loads it on first use,
// and into the windows' library elsewhere.
#include "ui/printing_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace lumitrak::ui {

bool printWithDialog(QWidget* parent, const QString& document,
                     const std::function<bool(QPagedPaintDevice&)>& paint) {
    QPrinter printer;
    printer.setDocName(document);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    return paint(printer);
}

} // namespace lumitrak::ui

#ifdef LUMITRAK_PRINTING_ENTRY
// The module's one entry, found by name (ui/printing.cpp).
extern "C" Q_DECL_EXPORT bool
lumitrakPrintWithDialog(QWidget* parent, const QString& document,
                        const std::function<bool(QPagedPaintDevice&)>& paint) {
    return lumitrak::ui::printWithDialog(parent, document, paint);
}
#endif
