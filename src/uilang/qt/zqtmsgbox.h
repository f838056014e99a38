#pragma once
// The system's message box over Qt: an accent band in the colour of its kind, the text line by
// line with a thin grey rule for a line that is exactly "-", and the button row whose labels carry
// their coloured glyphs. Enter, Escape, Left and Right follow ZMsgBox's rules.
#include <QDialog>
#include <string>
#include <vector>

#include "uilang/zmsgbox.h"

class QPushButton;

class ZQtMsgBox : public QDialog {
public:
    ZQtMsgBox(int kind, const std::string& text, const std::string& caption, int language,
              QWidget* parent = nullptr);

    // Shows the box modally over the parent and answers the pressed button's result.
    static int Show(QWidget* parent, int kind, const std::string& text, const std::string& caption);

    const ZMsgBox& Model() const { return model_; }
    const std::vector<QPushButton*>& ButtonWidgets() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int FocusedButton() const;

    ZMsgBox model_;
    ZMsgBoxLayout layout_;
    std::vector<QPushButton*> buttons_;
};

// The glyph part of a styled button label (its colour command and glyph) as an icon.
QIcon ZQtStyledLabelIcon(const ZStr& label, int side);
