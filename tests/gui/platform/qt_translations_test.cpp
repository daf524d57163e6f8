/*
 * Checks InstallQtTranslations, which loads Qt's own translations for an interface language given
 * by index. As used here, 0 gives German, 3 French and 2 English, which needs no file. Index 6,
 * index -1 and a folder without translation files all fail. A non-native save dialog confirms its
 * buttons and labels are translated, and the fixture returns to English after each test.
 */
#include "gui/platform/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Reads Cancel from the QPlatformTheme context, which follows whatever translation is currently
// installed.
QString Cancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

class QtTranslationsTest : public ::testing::Test {
protected:
    // Qt speaks English again afterwards, as the other tests expect.
    ~QtTranslationsTest() override { InstallQtTranslations(2); }
};

TEST_F(QtTranslationsTest, StandardDialogsSpeakTheInterfaceLanguage) {
    ASSERT_TRUE(InstallQtTranslations(0));
    EXPECT_EQ(Cancel(), "Abbrechen");

    testutil::TempFolder folder;
    folder.Write("termine.pdf", "%PDF");
    QFileDialog dialog(nullptr, QStringLiteral("Als PDF speichern"), QString::fromStdString(folder.Path()),
                       QStringLiteral("PDF (*.pdf)"));
    // Qt's own dialog widgets are needed so the buttons and the look-in label can be found by type
    // and object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.resize(640, 400);
    dialog.show();
    // Lets the shown dialog lay itself out before it is grabbed for the snapshot.
    QCoreApplication::processEvents();
    testutil::SaveSnapshot(Bitmap(dialog.grab().toImage()), "qt_translations_file_dialog_de");
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Abbrechen");
    // The translated text keeps its ampersand mnemonic.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text().toStdString(), "S&peichern");
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().toStdString(), "Suchen in:");
    dialog.hide();

    // A change of language replaces the translation; English needs none.
    ASSERT_TRUE(InstallQtTranslations(3));
    EXPECT_EQ(Cancel(), "Annuler");
    ASSERT_TRUE(InstallQtTranslations(2));
    EXPECT_EQ(Cancel(), "Cancel");
}

TEST_F(QtTranslationsTest, MissingTranslationLeavesQtInEnglish) {
    ASSERT_TRUE(InstallQtTranslations(0));
    const testutil::TempFolder empty;
    // A failed install leaves no translation at all, not the German one loaded just before, so
    // Cancel reads English again.
    EXPECT_FALSE(InstallQtTranslations(0, QString::fromStdString(empty.Path())));
    EXPECT_EQ(Cancel(), "Cancel");
    EXPECT_FALSE(InstallQtTranslations(6));
    EXPECT_FALSE(InstallQtTranslations(-1));
}

}  // namespace
}  // namespace orvalo
