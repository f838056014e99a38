/*
 * Routes the platform's message boxes to ZQtMsgBox, parented to parent_.
 */
#include "app/qt/zqtplatform.h"

#include "uilang/qt/zqtmsgbox.h"

int ZQtPlatform::ShowMessage(const std::string& text, const std::string& caption, int kind) {
    return ZQtMsgBox::Show(parent_, kind, text, caption);
}
