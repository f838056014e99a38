// Qt's own texts follow the interface language: the Japanese interface loads Qt's Japanese
// catalogue (standard buttons, file dialog), the English one loads none whatever the locale.
#include "app/qt/zqttranslations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include "lib/zlanguage.h"

namespace {

void RemoveTranslators() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Starts from Qt without catalogues (an application started earlier in this process may have
// installed one) and puts back what InstallQtTranslations changed.
class QtTranslations : public ::testing::Test {
protected:
    void SetUp() override { RemoveTranslators(); }
    void TearDown() override {
        RemoveTranslators();
        QLocale::setDefault(savedLocale_);
        qApp->setAttribute(Qt::AA_DontUseNativeDialogs, savedNativeOff_);
    }
    QLocale savedLocale_;
    bool savedNativeOff_ = qApp->testAttribute(Qt::AA_DontUseNativeDialogs);
};

QString CancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST_F(QtTranslations, JapaneseInterfaceGetsJapaneseStandardButtons) {
    ASSERT_EQ(CancelButtonText(), "Cancel");
    ASSERT_TRUE(InstallQtTranslations(kLangJapanese))
        << "Qt's catalogue " << QtCatalogueName(kLangJapanese).toStdString() << " not found in "
        << QtTranslationsFolder().toStdString() << " (package qt6-translations-l10n)";
    EXPECT_EQ(CancelButtonText(), QString::fromUtf8("キャンセル"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    // Qt's file dialog (drawn by Qt, as under Xvfb or with a differing locale) is Japanese too.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    bool japaneseLabel = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().contains(QString::fromUtf8("ファイル"))) japaneseLabel = true;
    }
    EXPECT_TRUE(japaneseLabel);
}

TEST_F(QtTranslations, EnglishInterfaceLoadsNoCatalogue) {
    EXPECT_TRUE(InstallQtTranslations(kLangEnglish));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(CancelButtonText(), "Cancel");
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_TRUE(QtCatalogueName(kLangEnglish).isEmpty());
}

}  // namespace
