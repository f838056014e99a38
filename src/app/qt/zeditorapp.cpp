#include "app/qt/zeditorapp.h"

#include "app/qt/zqtmainwindow.h"
#include "app/qt/zqttranslations.h"
#include "app/zstartup.h"
#include "lib/qt/zsplash.h"
#include "lib/zcmdline.h"
#include "lib/zerrorlog.h"
#include "lib/zlanguage.h"

ZEditorApp::ZEditorApp(ZPlatform& platform) : platform_(platform) {}

ZEditorApp::~ZEditorApp() = default;

void ZEditorApp::Startup(const std::vector<std::string>& arguments, bool showSplash) {
    if (!lock_.Create(zapp::kAppName)) LogError(129, "zapp", 60);

    if (environment_) {
        InitAppPaths(zapp::kProductFolder, *environment_);
    } else {
        InitAppPaths(zapp::kProductFolder);
    }
    zapp::MigrateLegacySettings(GetAppPath(kAppPathLegacySettingsFile), GetAppPath(kAppPathSettingsFile));

    if (const int language = LanguageFromArguments(arguments); language != kLangUndecided) SetLanguage(language);
    InstallQtTranslations(GetLanguage());  // decided now at the latest; fixed for the run
    fileArgument_ = FileFromArguments(arguments);

    if (showSplash) {
        splash_ = std::make_unique<ZSplash>(QString::fromUtf8(zapp::kAppName), QString::fromUtf8(zapp::kProductTitle),
                                            QString::fromUtf8(zapp::kVersionText));
        splash_->show();
        splash_->SetProgress(0);
    }
    window_ = std::make_unique<ZQtMainWindow>(platform_, splash_.get());
    splash_.reset();
    if (window_->QuitRequested()) return;
    window_->show();
    // A chart named on the command line opens at once, without prompt or dialog.
    if (!fileArgument_.empty()) window_->Logic().LoadDocument(fileArgument_);
    // A chart left behind by an instance that did not end cleanly is offered back.
    if (fileArgument_.empty()) window_->Logic().OfferRecovery();
}
