/*
 * Gives the window a popup menu whose entry asks for a path, writes the chart there and shows a
 * warning if an error text comes back.
 */
#include "ui/chart_menu.h"

#include "ui/aspect_chart.h"
#include "ui/main_window.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

namespace lumitrak::ui {
namespace {

void saveChart(TForm1& form, const Fonts& fonts) {
    const QString path = QFileDialog::getSaveFileName(
        &form, QStringLiteral("Uložit přehled návěstí"), QStringLiteral("prehled-navesti.pdf"),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    // The chart is written before this call returns, so the window cannot respond meanwhile. The
    // cursor is restored ahead of the warning, which would otherwise appear under the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = saveAspectChart(path, fonts);
    QGuiApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        QMessageBox::warning(&form, QStringLiteral("Přehled návěstí"), error);
    }
}

} // namespace

QString chartMenuText() {
    return QStringLiteral("Uložit přehled návěstí jako PDF…");
}

ChartMenu installChartMenu(TForm1& form, Fonts fonts) {
    auto* menu = new QMenu(&form);
    QAction* save = menu->addAction(chartMenuText());
    // The fonts are captured by copy because the parameter is gone when the entry is chosen.
    QObject::connect(save, &QAction::triggered, &form, [&form, fonts] { saveChart(form, fonts); });
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&form, &QWidget::customContextMenuRequested, menu,
                     [&form, menu](QPoint at) { menu->popup(form.mapToGlobal(at)); });
    return {menu, save};
}

} // namespace lumitrak::ui
