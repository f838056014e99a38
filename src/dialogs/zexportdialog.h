#pragma once
// ZExportDialog: asks which picture the export writes, the raw image (one pixel per stitch cell)
// or the current view. It always opens on the current view.
#include <cstdint>
#include <string>

#include "uilang/zdialogbox.h"

enum ZExportKind : int {
    kExportRawImage = 1,     // one pixel per stitch cell, cross stitches only
    kExportCurrentView = 2,  // the chart as the view draws it
};

// Control identifiers of the form.
enum ZExportControl : uint16_t {
    kExRawImage = 101,
    kExCurrentView = 102,
    kExOutputGroup = 901,
};

class ZExportDialog : public ZDialogBox {
public:
    // The form text in a language (1 Japanese, 2 English); UTF-8.
    static std::string FormText(int language);

    // Reads the form in the interface language; the current view is selected.
    void BuildForm() override;

    // The chosen output kind (ZExportKind).
    int Kind() const { return kind_; }

protected:
    void OnControlNotify(uint16_t id, int code) override;

private:
    int kind_ = kExportCurrentView;
};
