// The mouse wheel and the keyboard in the program: the wheel scrolls the gallery, the Preferences
// pages and the file dialog without changing a box it passes over; the keys reach the main
// actions wherever the focus is, and the focus shows.
#include "flowprogram.h"

#include "mvdialogs.h"
#include "mvguimainwindow.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGraphicsView>
#include <QImage>
#include <QListWidget>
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

#include "rkphotodevicedriver.h"

namespace flows {

namespace {

// Enough pictures that neither the gallery nor the file dialog shows them all at once.
constexpr int kPictureCount = 60;
constexpr int kNotch = 120;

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

} // namespace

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

} // namespace flows
