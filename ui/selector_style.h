// Check boxes and radio buttons with a 13 px glyph and a 4 px gap before the caption, so
// that the captions fit the narrow boxes of the layout.
#pragma once

#include <QProxyStyle>

namespace lumitrak::ui {

class SelectorStyle : public QProxyStyle {
public:
    SelectorStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace lumitrak::ui
