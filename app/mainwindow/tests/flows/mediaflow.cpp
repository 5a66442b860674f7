/*
 * Records time-lapse series, opens media from the gallery and finds the floating play panel,
 * working on the widgets of the running program. A series is recorded by noting the folders
 * present, starting it with Rec and polling until a new folder is filled and the camera is live
 * again. Widgets whose classes are not included here are found by class name or object name, so
 * renaming those breaks the lookups. Most lookups return null when nothing fits, and callers have
 * to check for that.
 */
#include "mediaflow.h"

#include "mvguimainwindow.h"
#include "mvsnapshotmediasaver.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "timelapsemode.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace flows {

namespace {

// The class name is compared as text and must match exactly; a class derived from it would not be
// found.
QListView* galleryList()
{
    for (QListView* list : program().findChildren<QListView*>()) {
        if (qstrcmp(list->metaObject()->className(), "MvGalleryListView") == 0)
            return list;
    }
    return nullptr;
}

QStringList seriesFolders()
{
    QStringList folders;
    // QDir::Time puts the newest folder first. Absolute paths let recordSeries() compare two
    // listings directly.
    for (const QFileInfo& entry : QDir(picturesFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time))
        folders << entry.absoluteFilePath();
    return folders;
}

QWidget* seriesPanelWidget()
{
    QGraphicsProxyWidget* proxy = seriesPanel();
    return proxy ? proxy->widget() : nullptr;
}

} // namespace

void ShortReviewFlow::SetUp()
{
    ProgramFlow::SetUp();
    // The earlier value is kept after the base set-up and before the overwrite, so that TearDown()
    // can restore it.
    m_review = RkAppSettings::value(QStringLiteral("ST_RevDuration"));
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 1);
}

void ShortReviewFlow::TearDown()
{
    // A test may end while a captured frame is still shown; Rec returns to live view, provided it
    // can be pressed.
    if (cameraState() == 0 && recButton()->isEnabled())
        click(recButton());
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), m_review.isValid() ? m_review : QVariant(3));
    ProgramFlow::TearDown();
}

int mediaType()
{
    return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
}

void startSeries(int images, int intervalMs)
{
    click(toolButton(QStringLiteral("Timelapse")));
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    TimeLapseMode::writeParameter(QStringLiteral("ImageCount"), images);
    TimeLapseMode::writeParameter(QStringLiteral("Interval"), intervalMs);
    // The duration has to agree with count and interval: 5 images 500 ms apart make 2500 ms.
    TimeLapseMode::writeParameter(QStringLiteral("Duration"), images * intervalMs);
    TimeLapseMode::writeParameter(QStringLiteral("Delay"), 10);
    auto* panel = program().findChild<TimeLapseMode*>();
    EXPECT_NE(panel, nullptr);
    // The panel is activated after the parameters are written and before Rec is pressed, so the
    // new values are in place when the series starts.
    if (panel)
        panel->slotToolActivated();
    click(recButton());
}

// Three signs must hold together: the review setting has its earlier value, the camera is live,
// and no picture waits to be written. Live state alone could come while files are still being
// saved.
bool seriesOver(int reviewSeconds)
{
    return RkAppSettings::value(QStringLiteral("ST_RevDuration")).toInt() == reviewSeconds && cameraState() == 1
           && MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->unwrittenJobs() == 0;
}

QString recordSeries(int images, int intervalMs)
{
    // The folders and the review setting have to be read before the start, as the end of the
    // series is recognised by comparing with them.
    const QStringList before = seriesFolders();
    const int review = RkAppSettings::value(QStringLiteral("ST_RevDuration")).toInt();
    startSeries(images, intervalMs);
    QString folder;
    EXPECT_TRUE(waitFor([&] {
        for (const QString& candidate : seriesFolders()) {
            if (!before.contains(candidate))
                folder = candidate;
        }
        // The file count is a lower bound, so further files in the folder do no harm. After a
        // time-out the folder is still returned, possibly empty or incomplete.
        return !folder.isEmpty() && QDir(folder).entryList(QDir::Files).size() >= images && seriesOver(review);
    }, 120000)) << "the series does not end: state " << cameraState();
    click(toolButton(QStringLiteral("Still")));
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    return folder;
}

::testing::AssertionResult openInGallery(const QString& path)
{
    // Success means the entry was found and the double-click delivered; whether the medium has
    // opened is for the caller to wait for.
    QListView* list = galleryList();
    if (!list)
        return ::testing::AssertionFailure() << "no gallery";
    QModelIndex entry;
    const bool listed = waitFor([&] {
        QAbstractItemModel* model = list->model();
        for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            // Comparing QFileInfo objects compares the files they refer to, so differently written
            // paths to one file still match.
            if (QFileInfo(index.data(QFileSystemModel::FilePathRole).toString()) == QFileInfo(path)) {
                entry = index;
                return true;
            }
        }
        return false;
    });
    if (!listed)
        return ::testing::AssertionFailure() << "the gallery does not list " << qPrintable(path);
    list->scrollTo(entry);
    const QRect place = list->visualRect(entry);
    // The mouse is used only if the entry can be hit on screen; otherwise the view's signal is
    // emitted directly, so a hidden gallery works too.
    if (list->isVisible() && list->viewport()->rect().contains(place.center()))
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    else
        emit list->doubleClicked(entry);
    return ::testing::AssertionSuccess();
}

// The scene lists its topmost items first, so of several matching panels the upper one is
// returned. The predicate is never given a null widget.
QGraphicsProxyWidget* floatingPanel(const std::function<bool(QWidget*)>& holds)
{
    QGraphicsScene* scene = program().getGraphicsView()->scene();
    for (QGraphicsItem* item : scene ? scene->items() : QList<QGraphicsItem*>()) {
        // QGraphicsItem is not a QObject, so qobject_cast cannot be used here.
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
        if (proxy && proxy->widget() && holds(proxy->widget()))
            return proxy;
    }
    return nullptr;
}

QGraphicsProxyWidget* seriesPanel()
{
    return floatingPanel(
        [](QWidget* widget) { return widget->findChild<QSlider*>(QStringLiteral("PlayoutSlider")) != nullptr; });
}

QSlider* seriesSlider()
{
    QWidget* panel = seriesPanelWidget();
    return panel ? panel->findChild<QSlider*>(QStringLiteral("PlayoutSlider")) : nullptr;
}

QPushButton* seriesPlayButton()
{
    // Rewind, play/pause and forward, in this order.
    QWidget* panel = seriesPanelWidget();
    // All three buttons share one object name and are told apart by position alone. Any other
    // count gives null instead of a wrong button.
    const QList<QPushButton*> buttons =
        panel ? panel->findChildren<QPushButton*>(QStringLiteral("PlayoutButton")) : QList<QPushButton*>();
    return buttons.size() == 3 ? buttons.at(1) : nullptr;
}

QTimer* seriesPlayTimer()
{
    // The player is a widget of its own that is never shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only a timer directly below the player counts, which keeps out timers of widgets nested
        // in it.
        if (qstrcmp(widget->metaObject()->className(), "MvTimeLapseMainPlayer") == 0)
            return widget->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

// Each entry is title and text joined by a bar, such as "Title|Text", so a test can check both in
// one comparison.
QStringList shownBoxes()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible())
            texts << box->windowTitle() + QLatin1Char('|') + box->text();
    }
    return texts;
}

// A message box without an escape button ignores close() and stays open.
void closeShownBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            box->close();
    }
}

} // namespace flows
