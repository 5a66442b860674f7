/*
 * Plays a user of the gallery inside the running program and logs each result as a line of text. A
 * failed setup step, from the opening still to the screenshot, ends the run early. Later steps log
 * what they found even when a wait runs out, and the verdict is formed only at the end. Waiting is
 * done with QTest, which keeps the event loop running so that thumbnails, loading and folding can
 * proceed.
 */
#include "gallerydriver.h"

#include "mvguimainwindowbase.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QListView>
#include <QTest>

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Items of the list whose decoration is a thumbnail of the view's icon width.
int thumbnails(const QListView* list)
{
    int count = 0;
    const QAbstractItemModel* model = list->model();
    // Rows are counted below the list's root index, because the model may hold more than the
    // folder on show.
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QIcon icon = model->index(row, 0, list->rootIndex()).data(Qt::DecorationRole).value<QIcon>();
        const QList<QSize> sizes = icon.availableSizes();
        // Only the first available size is compared, so an icon without sizes or with a different
        // first width is not counted.
        if (!sizes.isEmpty() && sizes.first().width() == list->iconSize().width())
            ++count;
    }
    return count;
}

} // namespace

GalleryDriver::GalleryDriver()
    : MvProgramDriver(QStringLiteral("GalleryDriver"))
{
}

int GalleryDriver::loadOrder() const
{
    // Higher than the 9 of MvThumbWall, which puts the driver after the gallery.
    return 220;
}

bool GalleryDriver::drive()
{
    QWidget* top = m_window->window();
    if (!showGreyStill())
        return false;
    QWidget* bar = m_window->getGalleryDock() ? m_window->getGalleryDock()->widget() : nullptr;
    // The class name comes from the meta-object, so the driver needs no header of the gallery
    // window. Comparing with a QByteArray compares the text, not two pointers.
    if (!bar || bar->metaObject()->className() != QByteArray("MvGuiGalleryWindow")) {
        report(QStringLiteral("no gallery bar"));
        return false;
    }
    report(QStringLiteral("gallery created"));
    auto* list = bar->findChild<QListView*>(QStringLiteral("theGalleryLV"));
    if (!list || !list->model()) {
        report(QStringLiteral("no gallery list"));
        return false;
    }
    const QAbstractItemModel* model = list->model();
    (void)QTest::qWaitFor([&] { return model->rowCount(list->rootIndex()) == 4 && thumbnails(list) == 4; }, 20000);
    // Reached after at most 20 seconds, with or without the four thumbnails; the counts in the log
    // tell which.
    report(QStringLiteral("items %1 thumbnails %2").arg(model->rowCount(list->rootIndex())).arg(thumbnails(list)));
    const QIcon first = model->index(0, 0, list->rootIndex()).data(Qt::DecorationRole).value<QIcon>();
    QStringList sizes;
    for (const QSize& size : first.availableSizes())
        sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    report(QStringLiteral("icon size %1x%2 first item %3").arg(list->iconSize().width()).arg(list->iconSize().height())
               .arg(sizes.join(QLatin1Char(','))));
    QTest::qWait(300);
    // Both rectangles are mapped to the top-level window, so they share one origin and can be
    // compared directly.
    const QRect barRect(bar->mapTo(top, QPoint(0, 0)), bar->size());
    const QRect listRect(list->viewport()->mapTo(top, QPoint(0, 0)), list->viewport()->size());
    report(QStringLiteral("bar %1 list %2").arg(rectText(barRect), rectText(listRect)));
    if (!screenshot("THUMBWALL", QStringLiteral("gallery"), QString()))
        return false;

    const QModelIndex second = model->index(1, 0, list->rootIndex());
    // Read before the item is opened, as the yardstick for the file that gets loaded.
    const QString path = second.data(QFileSystemModel::FilePathRole).toString();
    QString opened;
    // The path is taken from the kernel's media data when loading is signalled. Until then opened
    // is empty, and the wait below goes on for up to 10 seconds.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, this, [&opened] {
        const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
        opened = info.getParameter(RkMediaInfo::ParamFilePath).toString();
    });
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the list.
    const QPoint centre = list->visualRect(second).center();
    // As a mouse does it: press and release, then the double-click event and a release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, list->viewport()->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &doubleClick);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    (void)QTest::qWaitFor([&] { return QFileInfo(opened) == QFileInfo(path); }, 10000);
    const QSize size = RkKernelData::getInstance()->getCurrentImageSize();
    // An empty file name in this line means that no load was signalled in time.
    report(QStringLiteral("opened %1 %2x%3").arg(QFileInfo(opened).fileName()).arg(size.width()).arg(size.height()));

    // Ctrl+G is a shortcut of the window: it must be the active one.
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top);
    QTest::keyClick(top, Qt::Key_G, Qt::ControlModifier);
    // Folded means a width of exactly 16, open again exactly 180. The widths logged are the real
    // ones, so a missed wait can be read from them.
    const bool folded = QTest::qWaitFor([bar] { return bar->width() == 16; }, 5000);
    report(QStringLiteral("folded %1 list shown %2").arg(bar->width()).arg(int(list->isVisible())));
    QTest::keyClick(top, Qt::Key_G, Qt::ControlModifier);
    const bool unfolded = QTest::qWaitFor([bar] { return bar->width() == 180; }, 5000);
    report(QStringLiteral("unfolded %1 list shown %2").arg(bar->width()).arg(int(list->isVisible())));
    // The files are compared as QFileInfo, so a different separator style does not count as a
    // different file.
    return folded && unfolded && QFileInfo(opened) == QFileInfo(path);
}
