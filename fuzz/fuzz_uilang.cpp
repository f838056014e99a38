// Feeds arbitrary text to the menu, toolbar and form readers and exercises the state operations
// on what they built: nothing may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uilang/zdialogbox.h"
#include "uilang/zmenu.h"
#include "uilang/zmsgbox.h"
#include "uilang/ztoolbar.h"

// Each parsed item is fed back as its own mnemonic text under the identifier of its list's first
// item, then queried and asked for its mnemonic text, so the state operations run on whatever
// identifiers and texts the parser produced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ZMenu menu;
    menu.Parse(text);
    for (const ZMenuList& list : menu.Menus()) {
        for (const ZMenuItemData& item : list) {
            menu.SetState(list.empty() ? 1 : list[0].identifier, kMenuOpTextMnemonic, item.identifier, true,
                          item.text);
            menu.QueryState(1, kMenuOpCheck, item.identifier);
            (void)item.MnemonicText();
        }
        // Starting at -1 with step 1 makes the search begin before the first entry, and searching
        // for 'a' runs the mnemonic look-up on every list, empty ones included.
        ZMenu::NextChoosable(list, -1, 1);
        ZMenu::FindMnemonic(list, U'a');
    }
    menu.LayoutMenuBar(640);

    ZToolBar bar;
    // The column count is the input length modulo 4, so 0 to 3 columns are all reached: for
    // example, a length of 8 gives 0 columns and 9 gives 1.
    bar.SetColumns(int(size % 4));
    bar.Parse(text);
    for (size_t i = 0; i < bar.Buttons().size(); ++i) bar.Click(i);
    bar.HitTest(5, 5);

    ZDialogBox dialog;
    dialog.Parse(text);
    for (const ZFormControl& control : dialog.Form().controls) {
        // substr clamps to the text's length, so inputs shorter than 8 bytes are passed whole.
        dialog.UserSetText(control.id, text.substr(0, 8));
        dialog.SelectRadio(control.id);
    }
    dialog.AnyEntryInvalid();

    // The input length and the whole text go to the box, and the fixed measure lets it be laid out
    // without a real font.
    ZMsgBox box(int(size), std::string(text), "", 2);
    ZUiFixedTextMeasure measure;
    box.Layout(measure);
    return 0;
}
