/*
 * Drives the colour picker the way a user would and checks what the query returns. Since
 * QtColorPicker::getColor blocks until its popup closes, each test first arms a polling timer with
 * whenShown and then makes the call; the timer finds the popup from inside the running event loop
 * and clicks an entry or hides the popup. The custom entry needs a second timer in the same way
 * for the colour dialog. Entries are found by their English texts, so the tests need an
 * untranslated application.
 */
#include "qtcolorpicker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include <functional>

namespace {

// Runs the action on the first widget the finder returns, from the event loop of the query.
void whenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, find, action] {
        if (QWidget* widget = find()) {
            // Stopped before the action, because the action may start an event loop of its own, in
            // which the timer would fire again and repeat it. The deletion is deferred since this
            // very lambda belongs to the timer's connection.
            timer->stop();
            timer->deleteLater();
            action(widget);
        }
    });
    timer->start(10);
}

ColorPickerPopup* openPopup()
{
    // Gives null while no popup is open or when it is of another class, which keeps whenShown
    // polling.
    return qobject_cast<ColorPickerPopup*>(QApplication::activePopupWidget());
}

QAbstractButton* entryNamed(ColorPickerPopup* popup, const QString& text)
{
    for (QAbstractButton* entry : popup->entries())
        if (entry->text() == text)
            return entry;
    return nullptr;
}

TEST(ColorPicker, PopupListsQtColoursThenCustom)
{
    QStringList texts;
    // Taking the list by reference works because getColor returns only after this action has
    // hidden the popup.
    whenShown([] { return openPopup(); }, [&texts](QWidget* widget) {
        for (QAbstractButton* entry : static_cast<ColorPickerPopup*>(widget)->entries())
            texts << entry->text();
        widget->hide();
    });
    QtColorPicker::getColor(QPoint(20, 20), true);
    EXPECT_EQ(texts, (QStringList{"Black", "White", "Red", "Dark red", "Green", "Dark green", "Blue", "Dark blue",
                                  "Cyan", "Dark cyan", "Magenta", "Dark magenta", "Yellow", "Dark yellow", "Gray",
                                  "Dark gray", "Light gray", "Custom"}));
    const auto colours = QtColorPicker::standardColors();
    ASSERT_EQ(colours.size(), 17);
    // Spot checks of the colour behind a text: index 3 is "Dark red" and index 16 the last entry,
    // "Light gray".
    EXPECT_EQ(colours[3].first, QColor(Qt::darkRed));
    EXPECT_EQ(colours[16].first, QColor(Qt::lightGray));
}

struct PickCase {
    const char* entry;
    Qt::GlobalColor colour;
};

class ColorPickerPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(ColorPickerPick, ChosenEntryIsReturned)
{
    const QString name = QString::fromLatin1(GetParam().entry);
    whenShown([] { return openPopup(); }, [name](QWidget* widget) {
        QAbstractButton* entry = entryNamed(static_cast<ColorPickerPopup*>(widget), name);
        ASSERT_NE(entry, nullptr);
        entry->click();
    });
    EXPECT_EQ(QtColorPicker::getColor(QPoint(10, 10), true), QColor(GetParam().colour));
}

// Test names may hold no spaces, so "Dark yellow" becomes "Darkyellow".
INSTANTIATE_TEST_SUITE_P(Entries, ColorPickerPick,
                         ::testing::Values(PickCase{"Black", Qt::black}, PickCase{"Dark yellow", Qt::darkYellow},
                                           PickCase{"Light gray", Qt::lightGray}),
                         [](const auto& info) { return QString::fromLatin1(info.param.entry).remove(' ').toStdString(); });

TEST(ColorPicker, ClosedWithoutChoiceGivesInvalidColour)
{
    // Hiding the popup takes the same path through hideEvent as a click elsewhere.
    whenShown([] { return openPopup(); }, [](QWidget* widget) { widget->hide(); });
    EXPECT_FALSE(QtColorPicker::getColor(QPoint(10, 10), true).isValid());
}

TEST(ColorPicker, WithoutCustomEntryOnlyTheColours)
{
    int count = 0;
    whenShown([] { return openPopup(); }, [&count](QWidget* widget) {
        count = static_cast<ColorPickerPopup*>(widget)->entries().size();
        widget->hide();
    });
    QtColorPicker::getColor(QPoint(10, 10), false);
    EXPECT_EQ(count, 17);
}

QColorDialog* openDialog()
{
    return qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
}

TEST(ColorPicker, CustomEntryAsksTheColourDialog)
{
    const QColor wanted(12, 34, 56);
    whenShown([] { return openPopup(); }, [wanted](QWidget* widget) {
        // Armed before the click, because the click returns only after the modal dialog has
        // closed.
        whenShown([] { return openDialog(); }, [wanted](QWidget* dialog) {
            static_cast<QColorDialog*>(dialog)->setCurrentColor(wanted);
            static_cast<QColorDialog*>(dialog)->accept();
        });
        entryNamed(static_cast<ColorPickerPopup*>(widget), QStringLiteral("Custom"))->click();
    });
    EXPECT_EQ(QtColorPicker::getColor(QPoint(10, 10), true), wanted);

    whenShown([] { return openPopup(); }, [](QWidget* widget) {
        whenShown([] { return openDialog(); }, [](QWidget* dialog) { static_cast<QColorDialog*>(dialog)->reject(); });
        entryNamed(static_cast<ColorPickerPopup*>(widget), QStringLiteral("Custom"))->click();
    });
    // Rejecting the dialog leaves the popup without a choice, the same result as closing it
    // directly.
    EXPECT_FALSE(QtColorPicker::getColor(QPoint(10, 10), true).isValid());
}

} // namespace
