/*
 * Stands in for a printer device in tests. It answers every call from public fields that a test
 * sets beforehand, and it records each call by name in calls. Open, Apply, StartDocument and a
 * chosen numbered StartPage or EndPage call can be made to fail. The capabilities follow the
 * orientation of the last setup applied or read, so Apply or ReadSetup must come before ReadCaps.
 * A page surface is handed out only between a successful StartPage and the next EndPage.
 */
#pragma once
// A printer device for tests: fixed capabilities per orientation, scripted failures, and a log of
// every call.
#include <string>
#include <vector>

#include "print/zprinterdevice.h"

class FakePrinterDevice : public ZPrinterDevice {
public:
    std::vector<ZPrinterListEntry> printers{{"Office", false}, {"Laser", true}};
    std::string defaultSetting = "Laser,winspool,Ne01:";
    // Portrait capabilities. Landscape is derived from them by swapping each width and height pair
    // and the two offsets.
    ZPrinterCaps portraitCaps{600, 600, 4960, 7016, 4760, 6816, 100, 100};
    bool openFails = false, applyFails = false, startDocFails = false;
    // The call counts run over the device's whole life, so with failStartPageCall at 3 the third
    // StartPage fails, whichever document it belongs to.
    int failStartPageCall = 0;  // the n-th StartPage call (1-based) fails; 0: none
    int failEndPageCall = 0;

    std::vector<std::string> calls;
    std::vector<ZPrinterSetup> applied;
    int startPageCalls = 0, endPageCalls = 0;
    bool pageOpen = false;
    ZDrawSurface* pageSurface = nullptr;  // handed out while a page is started

    std::vector<ZPrinterListEntry> ListPrinters() override { return printers; }
    std::string DefaultPrinterSetting() override { return defaultSetting; }
    bool Open(const std::string& name) override {
        calls.push_back("open " + name);
        return !openFails;
    }
    void Close() override { calls.push_back("close"); }
    bool Apply(const ZPrinterSetup& setup) override {
        calls.push_back("apply");
        applied.push_back(setup);
        return !applyFails;
    }
    ZPrinterSetup deviceSetup{9, 0, 0, 1, 1};  // what ReadSetup reports
    bool ReadSetup(ZPrinterSetup& setup) override {
        calls.push_back("readsetup");
        setup = deviceSetup;
        // Pushing the read setup into applied makes a following ReadCaps use its orientation, as
        // if it had been applied.
        applied.push_back(deviceSetup);  // the caps follow the device's orientation
        return true;
    }
    bool ReadCaps(ZPrinterCaps& caps) override {
        caps = portraitCaps;
        // Only orientation 2 swaps. Any other value, or nothing applied yet, gives the portrait
        // caps. In landscape the physical size reads 7016 by 4960.
        if (!applied.empty() && applied.back().orientation == 2) {
            std::swap(caps.physicalWidth, caps.physicalHeight);
            std::swap(caps.printableWidth, caps.printableHeight);
            std::swap(caps.offsetX, caps.offsetY);
        }
        return true;
    }
    bool StartDocument(const std::string& name) override {
        calls.push_back("startdoc " + name);
        return !startDocFails;
    }
    bool StartPage() override {
        ++startPageCalls;
        calls.push_back("startpage");
        // A failing StartPage leaves pageOpen unchanged, so Surface stays null if no page was
        // open.
        if (startPageCalls == failStartPageCall) return false;
        pageOpen = true;
        return true;
    }
    bool EndPage() override {
        ++endPageCalls;
        calls.push_back("endpage");
        // The page is closed even when EndPage reports failure.
        pageOpen = false;
        return endPageCalls != failEndPageCall;
    }
    bool EndDocument() override {
        calls.push_back("enddoc");
        return true;
    }
    ZDrawSurface* Surface() override { return pageOpen ? pageSurface : nullptr; }
};
