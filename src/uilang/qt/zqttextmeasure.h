#pragma once
// Text measuring for the description languages with the fonts the Qt widgets use.
#include <QFont>

#include "uilang/zuilex.h"

class ZQtTextMeasure : public ZUiTextMeasure {
public:
    int TextWidth(std::string_view utf8, ZUiFontRole role) override;
    int LineHeight(ZUiFontRole role) override;
    // The font a role is drawn in: menus in the platform menu font, dialogs and messages in the
    // application font, form headers bold and underlined at 14 pixels.
    static QFont FontFor(ZUiFontRole role);
};
