/*
 * Checks that a system language missing from the table leaves the list without an auto entry,
 * starting with English.
 */
#include "generalpage.h"
#include "pagetestenv.h"
#include "rkappsettings.h"

#include <QComboBox>
#include <QDialog>

namespace {

using DutchSystemTest = pagetest::PageTest;

TEST_F(DutchSystemTest, ListStartsWithEnglishAndHasNoAutoEntry)
{
    ASSERT_EQ(RkAppSettings::getSystemLanguageName(), QStringLiteral("Dutch"));
    QDialog dialog;
    // Declared after the dialog, so it is destroyed before its parent.
    GeneralPage page(&dialog);
    ASSERT_EQ(page.languageComboBox->count(), 14);
    EXPECT_EQ(page.languageComboBox->itemText(0), "English");
    EXPECT_EQ(page.languageComboBox->findText(GeneralPage::autoEntry()), -1);
    EXPECT_EQ(page.languageComboBox->currentIndex(), 0);
}

} // namespace
