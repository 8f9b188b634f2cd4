// The printing dialog and the printer (ui/printing.h says where it runs).
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace lumitrak::ui {

bool printWithDialog(QWidget* parent, const QString& document,
                     const std::function<bool(QPagedPaintDevice&)>& paint);

// The name of the module's entry, of this type.
using PrintWithDialog = bool (*)(QWidget*, const QString&,
                                 const std::function<bool(QPagedPaintDevice&)>&);
inline constexpr const char* kPrintWithDialog = "lumitrakPrintWithDialog";

} // namespace lumitrak::ui
