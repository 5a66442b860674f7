/*
 * Scripts a run of the multi-fluorescence tool as a list of steps, each with a name, an action and
 * a condition that tells when the step is done. The order matters: the tool is switched on, three
 * cards are added, each gets a snapshot, and only then can the merged preview be checked,
 * photographed and saved. The conditions are written to be asked repeatedly. Steps share the
 * transfer count and one pause timer, and environment variables name the media folder and the two
 * files that coordinate the screenshot.
 */
#include "channelblenddriver.h"

#include "mvdevicesetmanager.h"
#include "rkimage.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTextStream>
#include <QToolButton>

namespace
{

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

MvToolBase* tool()
{
    return MvToolBase::getTool(QStringLiteral("Multifluorescence"));
}

// The steps read bit 0 of this value as live view running.
int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

// The scene items of the strip whose widgets carry the object name.
QList<QGraphicsProxyWidget*> stripItems(QGraphicsView* strip, const char* objectName)
{
    QList<QGraphicsProxyWidget*> items;
    // An absent strip gives an empty list, so conditions may ask before the tool has built it.
    if (!strip || !strip->scene())
        return items;
    for (QGraphicsItem* item : strip->scene()->items()) {
        auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
        if (proxy && proxy->widget() && proxy->widget()->objectName() == QLatin1String(objectName))
            items << proxy;
    }
    // The order is that of QGraphicsScene::items(), topmost first, not the order of the cards on
    // the strip.
    return items;
}

QRect globalRect(QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

ChannelBlendDriver::ChannelBlendDriver()
    : MvProgramStepDriver(QStringLiteral("ChannelBlendDriver"), "CHANNELBLEND_DRIVER_LOG")
{
}

void ChannelBlendDriver::buildSteps()
{
    // The save step later looks for its file in this same folder.
    RkAppSettings::setValue(QStringLiteral("MediaPath"), env("CHANNELBLEND_MEDIA"));
    // Every emission counts, whatever it carried, and the count is not reset between steps.
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalSnapshotTransferCompleted, this,
            [this] { ++m_transfers; });
    // Each call looks the widget up anew and gives null while there is no window or no such child.
    auto strip = [this] { return m_window ? m_window->findChild<QGraphicsView*>("theFiltersArea") : nullptr; };
    auto previewView = [this] { return m_window ? m_window->findChild<QGraphicsView*>("thePreviewGV") : nullptr; };
    auto cameraButton = [this] { return m_window ? m_window->getCameraCtrlButton() : nullptr; };
    // Shared because the step lambdas outlive this function. It is invalid until started, so
    // rested() is false until then; with a double-click interval of 400 ms it turns true after
    // more than 600 ms.
    auto pause = std::make_shared<QElapsedTimer>();
    // Waits long enough for the strip's double-click wait after a press.
    auto rested = [pause] { return pause->isValid() && pause->elapsed() > QApplication::doubleClickInterval() + 200; };

    // Nothing to do here but wait; tool() is tested for null before it is asked anything.
    m_steps << Step{"live view of SimCam_1", [] {}, [] {
                        return MvDeviceSetManager::getInstance()->getActiveCamera() && (cameraState() & 1) && tool()
                               && tool()->isEnabled();
                    }};
    m_steps << Step{"tool on", [] { tool()->getToolButton()->click(); },
                    [strip] { return strip() && strip()->isVisible() && tool()->isActive(); }};
    for (int n = 1; n <= 3; ++n) {
        m_steps << Step{QString("add card %1").arg(n),
                        [strip, pause] {
                            QGraphicsView* view = strip();
                            const QList<QGraphicsProxyWidget*> add = stripItems(view, "MvGuiAddUi");
                            // Without an add item nothing is clicked and the card count stays
                            // short of n, so the step does not pass.
                            if (add.isEmpty())
                                return;
                            // Scrolling has to come before mapFromScene, which depends on the
                            // scroll position; otherwise the click could fall outside the
                            // viewport.
                            view->ensureVisible(add.first(), 0, 0);
                            click(view->viewport(), view->mapFromScene(add.first()->sceneBoundingRect().center()));
                            pause->start();
                        },
                        [strip, n, rested] { return stripItems(strip(), "MvGuiSnapshotUi").size() == n && rested(); }};
    }
    m_steps << Step{"scroll to the top", [strip] { strip()->ensureVisible(0, 0, 1, 1); }, [] { return true; }};
    for (int n = 1; n <= 3; ++n) {
        m_steps << Step{QString("snapshot %1").arg(n),
                        [cameraButton, pause] {
                            cameraButton()->click();
                            // Drops the time left from the previous step, so that the rest is
                            // measured anew.
                            pause->invalidate();
                        },
                        [this, n, pause, rested] {
                            // The count runs on over the steps: snapshot 2 needs two transfers in
                            // all.
                            if (m_transfers < n)
                                return false;
                            // The timer starts when the transfer is first noticed, not at the
                            // click, so a slow snapshot does not use up the rest.
                            if (!pause->isValid())
                                pause->start();
                            return rested();
                        }};
    }
    m_steps << Step{"medium Fluorescence and the merged preview", [] {},
                    [this, previewView] {
                        const QString name =
                            RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamName).toString();
                        m_detail = QStringLiteral("medium ") + name;
                        QGraphicsView* view = previewView();
                        if (name != QLatin1String("Fluorescence") || !view || !view->scene())
                            return false;
                        bool picture = false;
                        for (QGraphicsItem* item : view->scene()->items()) {
                            // Any simple text item in the scene means the preview is not yet a
                            // plain picture.
                            if (qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
                                return false;
                            // Small pixmaps do not count as the picture; it must be wider than 100
                            // pixels.
                            if (auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
                                picture = picture || pixmap->pixmap().width() > 100;
                        }
                        return picture;
                    }};
    m_steps << Step{"screenshot",
                    [this, strip, previewView] {
                        // Hands the screen rectangles to whoever takes the picture: a thumbnail at
                        // 10, 20 of size 80 x 60 becomes "card 10 20 80 60". The stream is
                        // destroyed before the file, so its text is flushed before the file
                        // closes. The step then waits for the answering file to appear.
                        QFile request(env("CHANNELBLEND_SHOT_REQUEST"));
                        if (!request.open(QIODevice::WriteOnly | QIODevice::Text))
                            return;
                        QTextStream out(&request);
                        const QList<QGraphicsProxyWidget*> cards = stripItems(strip(), "MvGuiSnapshotUi");
                        for (QGraphicsProxyWidget* card : cards) {
                            auto* thumb = card->widget()->findChild<QGraphicsView*>("theImageGW");
                            const QRect r = globalRect(thumb);
                            out << "card " << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
                        }
                        const QRect p = globalRect(previewView());
                        out << "preview " << p.x() << ' ' << p.y() << ' ' << p.width() << ' ' << p.height() << '\n';
                    },
                    [] { return QFile::exists(env("CHANNELBLEND_SHOT_DONE")); }};
    m_steps << Step{"preview selected and saved",
                    [previewView, cameraButton] {
                        QGraphicsView* view = previewView();
                        QWidget* window = view->parentWidget();
                        // The geometry is in the parent's coordinates, so the click goes to the
                        // parent.
                        click(window, view->geometry().center());
                        cameraButton()->click();
                    },
                    [] {
                        // Any file with this prefix ends the wait, so the folder must hold none
                        // beforehand.
                        return !QDir(env("CHANNELBLEND_MEDIA"))
                                    .entryList({QStringLiteral("Multifluorescence_*")}, QDir::Files)
                                    .isEmpty();
                    }};
    // Leaving the tool must keep the camera live while the strip, the exclusive capture flag and
    // grayscale are all gone.
    m_steps << Step{"tool off", [] { tool()->getToolButton()->click(); },
                    [strip] {
                        return !tool()->isActive() && (cameraState() & 1) && !strip()->isVisible()
                               && !RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture)
                               && !MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::Grayscale).toBool();
                    }};
}
