/*
 * Tests ZPrinter against a FakePrinterDevice, which records each call it receives in calls and
 * each setup pushed to it in applied. Paper, orientation and colour mode live in the printer and
 * can be set before Open. Open then opens the device and pushes them in a single "apply". Print
 * geometry is computed from the device's capabilities after that apply, and a failure there closes
 * the device again. Document and page states nest inside the open state and must be entered and
 * left in order.
 */
#include "print/zprinter.h"

#include <gtest/gtest.h>

#include "fake_printer_device.h"
#include "lib/zlanguage.h"

namespace {

using Calls = std::vector<std::string>;

// Colour mode 1 is mono (DetailText prints "M" for it), and a State of 0 means nothing is open.
TEST(Printer, StartsWithTheLanguageDefaults) {
    FakePrinterDevice device;
    const ZPrinter english(device, kLangEnglish);
    EXPECT_EQ(english.PaperName(), "LETTER");
    EXPECT_EQ(english.PaperCode(), 1);
    EXPECT_EQ(english.OrientationName(), "P");
    EXPECT_EQ(english.OrientationCode(), 1);
    EXPECT_EQ(english.ColourMode(), 1);
    EXPECT_EQ(english.State(), 0u);
    const ZPrinter japanese(device, kLangJapanese);
    EXPECT_EQ(japanese.PaperName(), "A4");
    EXPECT_EQ(japanese.PaperCode(), 9);
}

TEST(Printer, OpenTheDefaultTakesTheFirstFieldAndAppliesTheSettings) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangJapanese);
    // An empty name opens the device's default setting. The printer name is taken as the first
    // field of that setting, here "Laser".
    ASSERT_TRUE(printer.Open(""));
    EXPECT_EQ(printer.PrinterName(), "Laser");
    EXPECT_EQ(device.calls, (Calls{"open Laser", "apply"}));
    ASSERT_EQ(device.applied.size(), 1u);
    // The ZPrinterSetup fields are paper code, custom width, custom length, orientation and colour
    // mode. So {9, 0, 0, 1, 1} is A4, no custom size, portrait, mono.
    EXPECT_EQ(device.applied[0], (ZPrinterSetup{9, 0, 0, 1, 1}));
    EXPECT_EQ(printer.State(), unsigned(ZPrinter::kStateOpen));
    // Geometry is in hundredths of a millimetre, so A4 is 209.97 × 297.01 mm.
    EXPECT_EQ(printer.Geometry().paperSize, (ZRect{0, 0, 20997, 29701}));
    EXPECT_EQ(printer.Geometry().drawable, (ZRect{423, 423, 20101, 28804}));
    EXPECT_EQ(printer.ListPrinters(), device.printers);
}

TEST(Printer, OpenFailures) {
    {
        FakePrinterDevice device;
        // With no default setting, Open fails before touching the device at all.
        device.defaultSetting = "";
        ZPrinter printer(device, kLangEnglish);
        EXPECT_FALSE(printer.Open(""));
        EXPECT_TRUE(device.calls.empty());
    }
    {
        FakePrinterDevice device;
        device.openFails = true;
        ZPrinter printer(device, kLangEnglish);
        EXPECT_FALSE(printer.Open("Office"));
        EXPECT_FALSE(printer.IsOpen());
    }
    {
        FakePrinterDevice device;
        // A zero resolution makes the geometry fail after the apply. The device is then closed and
        // the geometry left empty.
        device.portraitCaps.dpiX = 0;
        ZPrinter printer(device, kLangEnglish);
        EXPECT_FALSE(printer.Open("Office"));
        EXPECT_FALSE(printer.IsOpen());
        EXPECT_EQ(device.calls, (Calls{"open Office", "apply", "close"}));
        EXPECT_EQ(printer.Geometry(), ZPrintGeometry{});
    }
}

TEST(Printer, SetPaper) {
    const struct {
        const char* paper;
        const char* orientation;
        ZPrinterSetup expected;
        const char* name;
    } rows[] = {
        {"A3", "L", {8, 0, 0, 2, 1}, "A3"},
        {"2L", "X", {256, 1270, 1780, 2, 1}, "2L"},    // X keeps landscape
        {"NOPE", "P", {256, 1270, 1780, 1, 1}, "2L"},  // unknown name keeps the paper
        {"HAGAKI", "H", {69, 1270, 1780, 2, 1}, "HAGAKI"},
        {"4X6", "", {256, 1016, 1524, 1, 1}, "4X6"},
    };
    FakePrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    ASSERT_TRUE(printer.Open("Office"));
    for (const auto& row : rows) {
        EXPECT_TRUE(printer.SetPaper(row.paper, row.orientation)) << row.paper;
        EXPECT_EQ(printer.Setup(), row.expected) << row.paper;
        EXPECT_EQ(device.applied.back(), row.expected) << row.paper;
        EXPECT_EQ(printer.PaperName(), row.name);
    }
    // Landscape geometry comes from the device's swapped sizes.
    ASSERT_TRUE(printer.SetPaper("A4", "L"));
    EXPECT_EQ(printer.OrientationName(), "L");
    EXPECT_EQ(printer.Geometry().paperSize, (ZRect{0, 0, 29701, 20997}));
}

TEST(Printer, SetPaperBeforeOpenIsAppliedOnOpen) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    // Before Open, settings are only stored and nothing reaches the device. Open then applies them
    // all at once, including colour mode 2.
    EXPECT_TRUE(printer.SetPaper("2L", "L"));
    EXPECT_TRUE(printer.SetColourMode(2));
    EXPECT_TRUE(device.applied.empty());
    ASSERT_TRUE(printer.Open("Office"));
    EXPECT_EQ(device.applied.back(), (ZPrinterSetup{256, 1270, 1780, 2, 2}));
}

TEST(Printer, ColourMode) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    ASSERT_TRUE(printer.Open("Office"));
    // Only modes 1 and 2 are accepted, and a rejected value leaves the mode unchanged.
    EXPECT_FALSE(printer.SetColourMode(0));
    EXPECT_FALSE(printer.SetColourMode(3));
    EXPECT_EQ(printer.ColourMode(), 1);
    EXPECT_TRUE(printer.SetColourMode(2));
    EXPECT_EQ(device.applied.back().colourMode, 2);
    device.applyFails = true;
    // SetColourMode returns false when the device refuses the apply.
    EXPECT_FALSE(printer.SetColourMode(1));
}

TEST(Printer, DocumentAndPageStates) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangEnglish);
    // Each step needs the one before it: a document needs an open printer, and a page needs a
    // document. Starting the same level twice fails, and so does ending a page that is not open.
    EXPECT_FALSE(printer.StartDocument("x"));  // not open
    ASSERT_TRUE(printer.Open("Office"));
    EXPECT_FALSE(printer.StartPage());  // no document
    ASSERT_TRUE(printer.StartDocument("ZTK_PRINT"));
    EXPECT_FALSE(printer.StartDocument("again"));
    ASSERT_TRUE(printer.StartPage());
    EXPECT_EQ(printer.State(),
              unsigned(ZPrinter::kStateOpen | ZPrinter::kStateDocument | ZPrinter::kStatePage));
    EXPECT_FALSE(printer.StartPage());
    EXPECT_TRUE(printer.EndPage());
    EXPECT_FALSE(printer.EndPage());
    ASSERT_TRUE(printer.StartPage());
    // The call list below shows the order of teardown: the open page is ended, then the document,
    // and only then is the device closed.
    printer.Close();  // ends the page and the document
    EXPECT_EQ(printer.State(), 0u);
    EXPECT_EQ(device.calls, (Calls{"open Office", "apply", "startdoc ZTK_PRINT", "startpage", "endpage",
                                   "startpage", "endpage", "enddoc", "close"}));
}

TEST(Printer, DetailText) {
    FakePrinterDevice device;
    ZPrinter printer(device, kLangJapanese);
    ASSERT_TRUE(printer.Open(""));
    // The margins come from the geometry, and "M" reflects colour mode 1.
    EXPECT_EQ(printer.DetailText(),
              "PaperType = A4 (9)\n"
              "Paper Orientation = P (P:Portrait L:Landscape)\n"
              "Paper Size (W x H) = 209.97 mm x 297.01 mm\n"
              "DrawableRect:\n (4.23, 4.23)-(201.01, 288.04) mm\n"
              "Unprintable Margins:\n Left: 4.23 mm\n Top: 4.23 mm\n Right: 4.74 mm\n Bottom: 4.75 mm\n"
              "DPI(X,Y) = 600,600 dpi\n"
              "Color = M (M:mono C:Color)\n");
    ASSERT_TRUE(printer.SetPaper("2L", "L"));
    ASSERT_TRUE(printer.SetColourMode(2));
    const std::string text = printer.DetailText();
    // The first line names the paper and its code; a custom kind shows 256.
    EXPECT_EQ(text.substr(0, text.find('\n')), "PaperType = 2L (256)");
    EXPECT_NE(text.find("Paper Orientation = L (P:Portrait L:Landscape)\n"), std::string::npos);
    EXPECT_NE(text.find("Color = C (M:mono C:Color)\n"), std::string::npos);
}

}  // namespace

namespace {

// TakeDeviceSetup adopts whatever the device reports, for example after the device's own dialog.
// The paper name is found from the code and, for code 256, the size: 1524 × 1016 still gives
// "4X6", so a custom size matches either way round. A size with no match gives "CUSTOM". An
// unknown code also gives "CUSTOM" but keeps its number, while orientation 7 and colour 0 are out
// of range and reset to 1.
TEST(Printer, TakesTheDeviceSetupAfterItsOwnDialog) {
    const struct {
        ZPrinterSetup device;
        const char* name;
        ZPrinterSetup expected;
    } rows[] = {
        {{70, 0, 0, 2, 2}, "A6", {70, 0, 0, 2, 2}},
        {{256, 1270, 1780, 1, 1}, "2L", {256, 1270, 1780, 1, 1}},
        {{256, 1524, 1016, 1, 1}, "4X6", {256, 1524, 1016, 1, 1}},
        {{256, 1000, 1000, 1, 1}, "CUSTOM", {256, 1000, 1000, 1, 1}},
        {{39, 0, 0, 7, 0}, "CUSTOM", {39, 0, 0, 1, 1}},
    };
    for (const auto& row : rows) {
        FakePrinterDevice device;
        ZPrinter printer(device, kLangEnglish);
        ASSERT_TRUE(printer.Open("Office"));
        device.deviceSetup = row.device;
        EXPECT_TRUE(printer.TakeDeviceSetup()) << row.name;
        EXPECT_EQ(printer.PaperName(), row.name);
        EXPECT_EQ(printer.Setup(), row.expected) << row.name;
    }
    FakePrinterDevice device;
    device.deviceSetup = ZPrinterSetup{9, 0, 0, 2, 1};
    ZPrinter printer(device, kLangEnglish);
    // The device's setup is only taken once the printer is open.
    EXPECT_FALSE(printer.TakeDeviceSetup());  // not open
    ASSERT_TRUE(printer.Open("Office"));
    ASSERT_TRUE(printer.TakeDeviceSetup());
    // An orientation of 2 in the taken setup gives the landscape geometry.
    EXPECT_EQ(printer.Geometry().paperSize, (ZRect{0, 0, 29701, 20997}));  // landscape sizes
}

}  // namespace
