// The mouse wheel and the keyboard in the program: the wheel scrolls the gallery, the Preferences
// pages and the file dialog without changing a box it passes over; the keys reach the main
// actions wherever the focus is, and the focus shows.
#include "flowprogram.h"

#include "guitestenv.h"
#include "mvdialogs.h"
#include "mvguimainwindow.h"
#include "rkphotodevicedriver.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGraphicsView>
#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cctype>
#include <functional>

namespace flows {

namespace flows_inputflows {

// Enough pictures that neither the gallery nor the file dialog shows them all at once.
constexpr int kPictureCount = 60;
constexpr int kNotch = 120;
constexpr int kPersonsKeyGapMs = 150;

// One notch towards the user over the middle of a widget, delivered as the window system
// delivers it: to the deepest widget under the pointer, spontaneous, so that Qt passes an
// ignored wheel on to the parents.
void turnWheel(QWidget* over)
{
    QWidget* window = over->window();
    const QPoint global = over->mapToGlobal(over->rect().center());
    QWidget* target = window->childAt(window->mapFromGlobal(global));
    if (!target)
        target = window;
    QWheelEvent wheel(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, -kNotch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As QTest delivers its input: sendEvent would make the event a synthetic one again.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

int scrolled(QAbstractScrollArea* area)
{
    return area->verticalScrollBar()->value();
}

// The pointer over the middle of the widget would be over the widget itself, not over another
// one in front of it or one still moving into place.
bool underPointer(QWidget* widget)
{
    QWidget* window = widget->window();
    QWidget* target = window->childAt(window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
    return target && (target == widget || widget->isAncestorOf(target));
}

bool canScroll(const QAbstractScrollArea* area)
{
    return area->isVisible() && area->verticalScrollBar()->maximum() > 0;
}

// Small pictures for the gallery and the file dialog, removed again at the end.
class Pictures
{
public:
    explicit Pictures(const QString& folder)
    {
        QDir().mkpath(folder);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (int n = 0; n < kPictureCount; ++n) {
            const QString path = QStringLiteral("%1/Wheel_%2.png").arg(folder).arg(n, 3, 10, QLatin1Char('0'));
            // Whole files only: the gallery reads a picture as soon as its name appears.
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit())
                m_paths << path;
        }
    }
    ~Pictures()
    {
        for (const QString& path : m_paths)
            QFile::remove(path);
    }
    int count() const { return m_paths.size(); }

private:
    QStringList m_paths;
};

template <class T>
T* visibleChild(QWidget* parent, const QString& name)
{
    for (T* child : parent->findChildren<T*>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// The focus on the widget as a click would put it, in the active main window.
bool focusOn(QWidget* widget)
{
    program().activateWindow();
    widget->setFocus(Qt::MouseFocusReason);
    return waitFor([&] { return program().isActiveWindow() && widget->hasFocus(); }, 5000);
}

// Tab from the image view until the focus is on the widget; false when the chain never gets there.
bool tabTo(QWidget* widget)
{
    if (!focusOn(program().getGraphicsView()))
        return false;
    for (int step = 0; step < 60 && QApplication::focusWidget() != widget; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == widget;
}

// A key as the window system delivers it: to the window, which hands it to the focused widget.
// At a person's pace: keys closer than a tenth of a second are a barcode scanner's to the program.
void typeAtWindow(int key)
{
    QTest::qWait(kPersonsKeyGapMs);
    QTest::keyClick(program().windowHandle(), Qt::Key(key));
}

void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &program(), Qt::Key(key), modifiers);
}

struct FocusCase
{
    const char* name;
    std::function<QWidget*()> widget;
    // Shown before the widget can take the focus.
    const char* tool;
};

QString describeFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                 : QStringLiteral("nothing");
}

QWidget* named(const char* name)
{
    return visibleChild<QWidget>(&program(), QLatin1String(name));
}

const FocusCase kFocusCases[] = {
    {"image view", [] { return static_cast<QWidget*>(program().getGraphicsView()); }, nullptr},
    {"status bar text", [] { return named("StatusBarUserText"); }, nullptr},
    {"exposure time", [] { return named("theSBExpTime"); }, "Exposure"},
    {"objective box", [] { return named("theCBMagnification"); }, nullptr},
    {"tool button", [] { return static_cast<QWidget*>(toolButton(QStringLiteral("Exposure"))); }, nullptr},
};


TEST_F(ProgramFlow, WheelScrollsTheGallery)
{
    const Pictures pictures(picturesFolder());
    ASSERT_EQ(pictures.count(), kPictureCount);
    auto* gallery = program().findChild<QAbstractItemView*>(QStringLiteral("theGalleryLV"));
    ASSERT_NE(gallery, nullptr);
    QToolButton* fold = nullptr;
    for (QToolButton* button : program().findChildren<QToolButton*>(QStringLiteral("theTBLeft"))) {
        if (button->toolTip().startsWith(QLatin1String("Open / Collapse Gallery")))
            fold = button;
    }
    ASSERT_NE(fold, nullptr);
    const bool wasOpen = gallery->isVisible();
    if (!wasOpen)
        click(fold);
    ASSERT_TRUE(waitFor([&] { return canScroll(gallery) && underPointer(gallery->viewport()); }))
        << "the gallery shows " << gallery->model()->rowCount(gallery->rootIndex()) << " entries, all at once";
    keepShot(QStringLiteral("gallery-before-wheel"));

    turnWheel(gallery->viewport());
    EXPECT_GT(scrolled(gallery), 0) << "the wheel does not scroll the gallery";
    keepShot(QStringLiteral("gallery-after-wheel"));
    if (!wasOpen)
        click(fold);
}

// Every page that is longer than the dialog, and every list on a page that holds more than it
// shows, scrolls with the wheel; a combo box the wheel passes over keeps its entry and hands the
// wheel to the page.
TEST_F(ProgramFlow, WheelScrollsThePreferencesPagesAndPassesOverTheirBoxes)
{
    window.openPreferenceDlg(0);
    QWidget* preferences = window.getPreferencesDialog();
    ASSERT_TRUE(waitFor([&] { return preferences->isVisible(); })) << "no Preferences";
    auto* pages = preferences->findChild<QListWidget*>();
    ASSERT_NE(pages, nullptr);
    int scrollable = 0;
    int boxesPassed = 0;
    for (int row = 0; row < pages->count(); ++row) {
        pages->setCurrentRow(row);
        QApplication::processEvents();
        const QString page = pages->item(row)->text();
        for (QAbstractScrollArea* area : preferences->findChildren<QAbstractScrollArea*>()) {
            if (!canScroll(area))
                continue;
            ++scrollable;
            area->verticalScrollBar()->setValue(0);
            turnWheel(area->viewport());
            EXPECT_GT(scrolled(area), 0) << qPrintable(page) << ": " << qPrintable(area->objectName());
        }
        for (QScrollArea* area : preferences->findChildren<QScrollArea*>()) {
            if (!canScroll(area))
                continue;
            for (QComboBox* box : area->findChildren<QComboBox*>()) {
                if (!box->isVisible() || box->hasFocus() || box->count() < 2 || !area->viewport()->rect().contains(
                        box->mapTo(area->viewport(), box->rect().center())))
                    continue;
                area->verticalScrollBar()->setValue(0);
                const int entry = box->currentIndex();
                turnWheel(box);
                ++boxesPassed;
                EXPECT_EQ(box->currentIndex(), entry) << qPrintable(page) << ": " << qPrintable(box->objectName())
                                                      << " changed without focus";
                EXPECT_FALSE(box->hasFocus()) << qPrintable(box->objectName()) << " took the focus from the wheel";
                EXPECT_GT(scrolled(area), 0) << qPrintable(page) << ": the wheel over "
                                             << qPrintable(box->objectName()) << " does not scroll the page";
                break;
            }
        }
        if (row == 3)
            keepShot(QStringLiteral("preferences-after-wheel"));
    }
    EXPECT_GT(scrollable, 0) << "no page is longer than the dialog";
    EXPECT_GT(boxesPassed, 0) << "no combo box on a page that scrolls";
    preferences->close();
    EXPECT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
}

TEST_F(ProgramFlow, WheelScrollsTheFileDialog)
{
    const QString folder = homeFolder() + QStringLiteral("/wheel");
    const Pictures pictures(folder);
    QTimer driver;
    bool turned = false;
    int before = -1;
    int after = -1;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog lists the folder as a list or in detail, whichever view it was left in.
        QAbstractItemView* list = nullptr;
        for (const char* name : {"listView", "treeView"}) {
            if (!list && dialog)
                list = visibleChild<QAbstractItemView>(dialog, QLatin1String(name));
        }
        if (!list || !canScroll(list) || list->model()->rowCount(list->rootIndex()) < kPictureCount)
            return;
        driver.stop();
        before = scrolled(list);
        turnWheel(list->viewport());
        after = scrolled(list);
        turned = true;
        dialog->reject();
    });
    driver.start(20);
    QTimer::singleShot(30000, &driver, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    MvDialogs::getOpenFileName(&window, QStringLiteral("Open"), folder, QStringLiteral("Images (*.png)"));
    ASSERT_TRUE(turned) << "the file dialog did not list the folder";
    EXPECT_GT(after, before) << "the wheel does not scroll the file dialog's list";
}

// Tab reaches the mode buttons and the tools, Space switches them, and the focused one shows a
// frame; a click of the mouse takes the frame away again.
TEST_F(ProgramFlow, TabReachesModesAndToolsAndTheFocusShows)
{
    QToolButton* timeLapse = toolButton(QStringLiteral("Timelapse"));
    QToolButton* still = toolButton(QStringLiteral("Still"));
    QToolButton* histogram = toolButton(QStringLiteral("Histogram"));
    ASSERT_TRUE(timeLapse && still && histogram);
    ASSERT_TRUE(still->isChecked());

    ASSERT_TRUE(tabTo(timeLapse)) << "Tab never reaches Time lapse";
    QFocusFrame* frame = guitest::shownFocusFrame();
    ASSERT_NE(frame, nullptr) << "the focused button shows no focus";
    EXPECT_TRUE(guitest::onScreen(frame).contains(guitest::onScreen(timeLapse)));
    keepShot(QStringLiteral("focus-on-timelapse"));
    typeAtWindow(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return timeLapse->isChecked() && !still->isChecked(); })) << "Space does not switch";

    ASSERT_TRUE(tabTo(still));
    typeAtWindow(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return still->isChecked() && !timeLapse->isChecked(); }));
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));

    ASSERT_TRUE(tabTo(histogram)) << "Tab never reaches the tools";
    const bool wasOn = histogram->isChecked();
    typeAtWindow(Qt::Key_Space);
    EXPECT_NE(histogram->isChecked(), wasOn);
    typeAtWindow(Qt::Key_Space);
    EXPECT_EQ(histogram->isChecked(), wasOn);
    ASSERT_NE(guitest::shownFocusFrame(), nullptr);

    QTest::mouseClick(window.getGraphicsView()->viewport(), Qt::LeftButton);
    EXPECT_EQ(guitest::shownFocusFrame(), nullptr) << "the mouse took over, the frame stays";
}

// Alt+F opens File from a field and from the image, where the pointer takes the keys.
TEST_F(ProgramFlow, AltFOpensTheFileMenu)
{
    QMenu* file = window.menuBar()->actions().value(0) ? window.menuBar()->actions().at(0)->menu() : nullptr;
    ASSERT_NE(file, nullptr);
    const auto onImage = [] {
        QWidget* viewport = program().getGraphicsView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton);
        return static_cast<QWidget*>(program().getGraphicsView());
    };
    const std::pair<const char*, std::function<QWidget*()>> places[] = {
        {"status bar text", [] { return named("StatusBarUserText"); }},
        {"image", onImage},
    };
    for (const auto& place : places) {
        QWidget* widget = place.second();
        ASSERT_TRUE(widget && focusOn(widget)) << place.first;
        pressKey(Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(waitFor([&] { return file->isVisible(); }, 5000)) << "Alt+F does not open File from " << place.first;
        keepShot(QStringLiteral("file-menu-by-alt-f"));
        if (file->isVisible())
            QTest::keyClick(file, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return !file->isVisible(); }));
    }
}

// The menus and the buttons' tips name the keys; the keys themselves are the window's.
TEST_F(ProgramFlow, MainKeysShowInMenusAndTips)
{
    QToolButton* rec = recButton();
    auto* fit = program().findChild<QToolButton*>(QStringLiteral("m_fitToScreenButton"));
    ASSERT_TRUE(rec && fit);
    EXPECT_TRUE(rec->toolTip().endsWith(QLatin1String("(F2)"))) << qPrintable(rec->toolTip());
    EXPECT_TRUE(fit->toolTip().endsWith(QLatin1String("(Z)"))) << qPrintable(fit->toolTip());

    QMap<QString, QKeySequence> keys;
    for (QAction* menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            keys.insert(action->text(), action->shortcut());
            if (action->menu()) {
                for (QAction* page : action->menu()->actions())
                    keys.insert(page->text(), page->shortcut());
            }
        }
    }
    EXPECT_EQ(keys.value(QStringLiteral("Storage Options")), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(keys.value(QStringLiteral("Presentation Mode")), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(keys.value(QStringLiteral("Grid")), QKeySequence(Qt::Key_G));
    EXPECT_EQ(keys.value(QStringLiteral("Help")), QKeySequence(Qt::Key_F1));

    // Ctrl+O from a field opens the storage page.
    QWidget* preferences = window.getPreferencesDialog();
    auto* text = named("StatusBarUserText");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(focusOn(text));
    pressKey(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return preferences->isVisible(); }, 5000)) << "Ctrl+O opens no Preferences";
    auto* pages = preferences->findChild<QListWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentItem() ? pages->currentItem()->text() : QString(), QStringLiteral("Storage Options"));
    preferences->close();
    EXPECT_TRUE(waitFor([&] { return !preferences->isVisible(); }));
}

class MainKeysFlow : public ProgramFlow, public ::testing::WithParamInterface<FocusCase>
{
protected:
    void TearDown() override
    {
        if (GetParam().tool) {
            QToolButton* tool = toolButton(QLatin1String(GetParam().tool));
            if (tool && tool->isChecked())
                click(tool);
        }
        ProgramFlow::TearDown();
    }
};

// F5 pauses and resumes live view and F2 takes a snapshot, wherever in the window the focus is.
TEST_P(MainKeysFlow, F2AndF5WorkWhereverTheFocusIs)
{
    if (GetParam().tool) {
        QToolButton* tool = toolButton(QLatin1String(GetParam().tool));
        ASSERT_NE(tool, nullptr);
        if (!tool->isChecked())
            click(tool);
    }
    QWidget* widget = nullptr;
    ASSERT_TRUE(waitFor([&] {
        widget = GetParam().widget();
        return widget && widget->isVisible();
    })) << "no " << GetParam().name;
    ASSERT_TRUE(focusOn(widget)) << "the focus is on " << qPrintable(describeFocus());
    const QString focusName = describeFocus();

    pressKey(Qt::Key_F5);
    EXPECT_TRUE(waitFor([] { return (cameraState() & RkPhotoDeviceDriver::StatePaused) != 0; }, 5000))
        << "F5 does not pause with the focus on " << qPrintable(focusName);
    pressKey(Qt::Key_F5);
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }, 5000))
        << "F5 does not resume with the focus on " << qPrintable(focusName);

    const QStringList before = filesIn(picturesFolder(), QStringLiteral("Image_*"));
    pressKey(Qt::Key_F2);
    EXPECT_TRUE(waitFor([&] { return filesIn(picturesFolder(), QStringLiteral("Image_*")).size() > before.size(); }))
        << "F2 takes no snapshot with the focus on " << qPrintable(focusName);
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; })) << "no live view after the review";
}

INSTANTIATE_TEST_SUITE_P(Focus, MainKeysFlow, ::testing::ValuesIn(kFocusCases),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace flows

} // namespace flows_inputflows
