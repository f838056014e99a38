#pragma once
// The platform services over Qt: message boxes through the editor's own message box.
#include "lib/zplatform.h"

class QWidget;

class ZQtPlatform : public ZPlatform {
public:
    explicit ZQtPlatform(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override;

private:
    QWidget* parent_;
};
