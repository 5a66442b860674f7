// The status-bar combo boxes: the user-text box's entries and keys, the row delegate, and lists
// that open upwards.
#include "guitestenv.h"
#include "mvguicomboboxdelegate.h"
#include "mvguicustomstatbox.h"
#include "mvpopupcombo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Each test starts from guitest::freshProfile, because the box can read its entries from the
// settings and texts stored by one test would otherwise change the counts in the next.
class StatBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { guitest::freshProfile(); }

    // A shown window in the middle of the screen with the box as its last row.
    void showWithBox(QComboBox* box)
    {
        // The entries go after those the box already has, so a user-text box ends up with five
        // rows and a device-set box with three.
        box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto* layout = new QVBoxLayout(&m_window);
        layout->addStretch();
        // Adding the box to the window's layout makes the window its parent. Boxes passed in must
        // therefore come from new, as m_window deletes them when the fixture goes.
        layout->addWidget(box);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window's top edge lies at the middle of the screen, so there is room for a list both
        // above and below. A list that opens upwards then does so by choice and not for want of
        // space.
        m_window.setGeometry(screen.left() + 20, screen.center().y(), 240, 60);
        m_window.show();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QWidget m_window;
};

TEST_F(StatBoxTest, FreshUserTextBoxHoldsDeleteAndASeparator)
{
    MvGuiCustomStatBox box(MvGuiCustomStatBox::UserText, 1.0);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QLatin1String("- Delete"));
    // A separator is an ordinary row marked through this role, and the delegate test below builds
    // its low row with the same mark.
    EXPECT_EQ(box.itemData(1, Qt::AccessibleDescriptionRole).toString(), QLatin1String("separator"));
    EXPECT_EQ(box.objectName(), QLatin1String("theCBText"));
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.maximumWidth(), 200);

    MvGuiCustomStatBox devices(MvGuiCustomStatBox::DeviceSet, 1.5);
    EXPECT_EQ(devices.count(), 0);
    // The width limit is 200 times the second constructor argument, here 200 * 1.5 = 300.
    EXPECT_EQ(devices.maximumWidth(), 300);
    // The effect flag belongs to the whole application, so building a box switches the combo
    // animation off for other boxes too.
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
}

TEST_F(StatBoxTest, PlainLettersStayInTheEditLineShortcutsDoNot)
{
    MvGuiCustomStatBox box(MvGuiCustomStatBox::UserText, 1.0);
    // Plain G and Z are taken but plain A is not, so the filter picks out certain keys instead of
    // claiming every letter. With Ctrl the same two keys are left to the shortcuts.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    } cases[] = {{Qt::Key_G, Qt::NoModifier, true},       {Qt::Key_Z, Qt::NoModifier, true},
                 {Qt::Key_Return, Qt::NoModifier, true},  {Qt::Key_Enter, Qt::KeypadModifier, true},
                 {Qt::Key_G, Qt::ControlModifier, false}, {Qt::Key_Z, Qt::ControlModifier, false},
                 {Qt::Key_A, Qt::NoModifier, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers);
        // A new key event counts as accepted. Without this call the check of isAccepted could not
        // tell whether the filter had done it.
        override.ignore();
        EXPECT_EQ(box.eventFilter(&box, &override), c.taken);
        EXPECT_EQ(override.isAccepted(), c.taken);
    }
}

TEST_F(StatBoxTest, ReturnAddsANewTextOnlyOnce)
{
    MvGuiCustomStatBox box(MvGuiCustomStatBox::UserText, 1.0);
    box.setEditText(QStringLiteral("sample"));
    // The first Return adds "sample" at index 2, behind the delete entry and the separator; the
    // second finds it there, which leaves 2 + 1 = 3 rows. Inside the status bar the rule differs:
    // there a repeated text is appended again.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), QLatin1String("sample"));
}

TEST_F(StatBoxTest, DelegateCutsLongTextsAndSizesRows)
{
    QFont font = QApplication::font();
    font.setPixelSize(13);
    // Sixty wide letters are far beyond 180 pixels, so the text has to be cut.
    const QString text = QString(60, QLatin1Char('W'));
    const QString shown = MvGuiComboBoxDelegate::elidedText(text, font, 180);
    ASSERT_TRUE(shown.endsWith(QLatin1String("..")));
    const QString prefix = shown.chopped(2);
    const QFontMetrics metrics(font);
    // The cut falls at the first prefix that reaches 80 % of the limit, 0.8 * 180 = 144 pixels.
    // With letters 12 pixels wide that is twelve of them (144), as eleven give only 132.
    EXPECT_GE(metrics.horizontalAdvance(prefix), 0.8 * 180);
    EXPECT_LT(metrics.horizontalAdvance(prefix.chopped(1)), 0.8 * 180);
    EXPECT_EQ(MvGuiComboBoxDelegate::elidedText(QStringLiteral("ab"), font, 180), QLatin1String("ab"));

    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("row")));
    auto* separator = new QStandardItem;
    separator->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    model.appendRow(separator);
    MvGuiComboBoxDelegate delegate;
    // The row height depends on the separator mark alone: 18 for a text row, 10 for a marked one.
    EXPECT_EQ(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)).height(), 18);
    EXPECT_EQ(delegate.sizeHint(QStyleOptionViewItem(), model.index(1, 0)).height(), 10);
}

struct BoxKind
{
    const char* name;
    // A factory and not a finished widget, because gtest builds the parameter values when it
    // registers the tests, before a fixture's SetUp has run.
    std::function<QComboBox*()> make;
};

class PopupTest : public StatBoxTest, public ::testing::WithParamInterface<BoxKind>
{
};

TEST_P(PopupTest, ListOpensAboveTheBox)
{
    QComboBox* box = GetParam().make();
    // The user-text box starts out editable; switching that off lets all kinds be compared as
    // plain lists.
    box->setEditable(false);
    showWithBox(box);
    box->showPopup();
    // Qt keeps the list in a frame that is a child of the combo box, and creates it on demand. It
    // is therefore looked up only after showPopup.
    QFrame* popup = box->findChild<QFrame*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(guitest::waitFor([popup] { return popup->isVisible(); }));
    // The popup is a window of its own with a geometry in screen coordinates, so the box's top
    // edge is mapped to the screen before the two are compared.
    EXPECT_LE(popup->geometry().bottom(), box->mapToGlobal(QPoint(0, 0)).y());
    box->hidePopup();
}

// The last argument turns the name field into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PopupTest,
    ::testing::Values(BoxKind{"UserText", [] { return new MvGuiCustomStatBox(MvGuiCustomStatBox::UserText, 1.0); }},
                      BoxKind{"DeviceSet", [] { return new MvGuiCustomStatBox(MvGuiCustomStatBox::DeviceSet, 1.0); }},
                      BoxKind{"Objective", [] { return static_cast<QComboBox*>(new MvPopUpCombo); }}),
    [](const ::testing::TestParamInfo<BoxKind>& info) { return std::string(info.param.name); });

TEST_F(StatBoxTest, LiveModeClearsAndFocusesTheEditLine)
{
    auto* box = new MvGuiCustomStatBox(MvGuiCustomStatBox::UserText, 1.0);
    showWithBox(box);
    // A widget has keyboard focus only while its window is the active one, so the focus check
    // below depends on this call.
    QApplication::setActiveWindow(&m_window);
    box->setEditText(QStringLiteral("old"));
    box->liveModeSelected();
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_TRUE(guitest::waitFor([box] { return box->lineEdit()->hasFocus(); }));
}

TEST_F(StatBoxTest, SavedDescriptionsAreAppendedOnEveryLoad)
{
    guitest::setSetting(QStringLiteral("SB_Description"), QStringLiteral("WhiteOnBlack"));
    guitest::setSetting(QStringLiteral("SB_Description_1"), QStringLiteral("first"));
    guitest::setSetting(QStringLiteral("SB_Description_2"), QString());
    MvGuiCustomStatBox box(MvGuiCustomStatBox::UserText, 1.0);
    box.loadSavedDescription();
    // Loading does not look for texts already present: each call adds the same two entries, and
    // SB_Description_2 contributes none.
    box.loadSavedDescription();
    QStringList texts;
    for (int i = 2; i < box.count(); ++i)
        texts << box.itemText(i);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("WhiteOnBlack"), QStringLiteral("first"),
                                  QStringLiteral("WhiteOnBlack"), QStringLiteral("first")}));
    // The current row is still the separator, so loading does not select any of the texts it adds.
    EXPECT_EQ(box.currentIndex(), 1);
}

} // namespace
