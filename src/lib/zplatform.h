#pragma once
// The platform services that logic needs: message boxes now; file dialogs, the clipboard and the
// desktop join as the windows that use them arrive. The Qt side implements it; tests pass a double.
#include <string>

// Message box kinds and results.
enum ZMsgBoxKind : int {
    kMsgOk = 0,
    kMsgOkCancel = 1,
    kMsgYesNo = 2,
    kMsgYesNoCancel = 3,
    kMsgFlagWarning = 512,
    kMsgFlagError = 1024,
};
enum ZMsgBoxResult : int { kMsgResultOk = 1, kMsgResultCancel = 2, kMsgResultYes = 3, kMsgResultNo = 4 };

class ZPlatform {
public:
    virtual ~ZPlatform() = default;
    // A modal message box; text and caption are UTF-8. Returns one of ZMsgBoxResult.
    virtual int ShowMessage(const std::string& text, const std::string& caption, int kind) = 0;
};
