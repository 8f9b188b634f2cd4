/*
 * Wraps Qt's Fusion style and overrides a few of its metrics, leaving the drawing to Fusion.
 */
#include "ui/selector_style.h"

#include <QStyleFactory>

namespace lumitrak::ui {

// The proxy takes ownership of the created style and deletes it.
SelectorStyle::SelectorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int SelectorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 13;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 4;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace lumitrak::ui
