/*
 * Switches the main window between its display modes and prints the current image. Presentation
 * mode and grid mode are toggles: each slot flips its own flag and acts on the new value, so a
 * caller who wants a certain state has to check the flag first, as leavePresentationMode does.
 * Printing changes neither flag and takes its picture from the kernel's image.
 */
#include "mvguimainwindow.h"

#include "mvappmenubar.h"
#include "mvdialogs.h"
#include "mvgridmode.h"
#include "mvguistatusbar.h"
#include "mvguititlebarstrip.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"
#include "irkkernelimage.h"
#include "rkimage.h"

#include <QDockWidget>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// The hosting strip compares these numbers with its own mode constants, so both sides have to
// agree; a number it does not know changes nothing on screen.
constexpr int kPresentationLayout = 3;
constexpr int kNormalLayout = 6;

} // namespace

void MvGuiMainWindow::setPresentationWidgetsVisible(bool visible)
{
    // Null entries are skipped, because the side panel exists only once setSidePanel has been
    // called.
    for (QWidget* widget : {static_cast<QWidget*>(m_galleryDock), static_cast<QWidget*>(m_toolbarDock),
                            static_cast<QWidget*>(m_topDock), static_cast<QWidget*>(m_menuBar),
                            static_cast<QWidget*>(m_statusBar), m_sidePanel}) {
        if (widget)
            widget->setVisible(visible);
    }
}

void MvGuiMainWindow::slotChangePresentationMode()
{
    const bool entering = !m_presentationMode;
    setPresentationWidgetsVisible(!entering);
    m_presentationMode = entering;
    if (m_hostingFrame)
        m_hostingFrame->setWindowMode(entering ? kPresentationLayout : kNormalLayout);
    // The argument is true when the normal layout has come back and false when presentation mode
    // begins.
    emit signalPresentationModeChanged(!entering);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
}

void MvGuiMainWindow::leavePresentationMode()
{
    if (m_presentationMode)
        slotChangePresentationMode();
}

void MvGuiMainWindow::slotGridMode()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    m_gridMode = !m_gridMode;
    if (m_gridMode) {
        m_gridItem = new MvGridMode(editor);
        RkAppStatus::logMessage(QStringLiteral("Entered grid mode"));
    } else {
        delete m_gridItem;
        // gridItem() hands this pointer out, so it must not go on pointing to the deleted object.
        m_gridItem = nullptr;
        RkAppStatus::logMessage(QStringLiteral("Entered normal mode from grid mode"));
    }
    editor->update();
}

void MvGuiMainWindow::slotPrintImg()
{
    if (!MvDialogs::execPrintDialog(&m_printer, this))
        return;
    iRKKernelImage* kernelImage = RkKernelData::getInstance()->getImage();
    if (!kernelImage)
        return;
    // The fragment is ours to free.
    std::unique_ptr<const RkImage> image(kernelImage->getImageFragment(QRect(), 1.0, false).image);
    if (!image)
        return;
    const QPixmap pixmap = QPixmap::fromImage(image->getQImage());
    image.reset();
    QPainter painter(&m_printer);
    const QRect viewport = painter.viewport();
    // The largest size with the image's proportions that fits the page: 640 x 480 on a viewport of
    // 4800 x 6800 gives 4800 x 3600. With the window set to the pixmap's own rectangle, drawing at
    // 0, 0 fills exactly that area.
    const QSize size = pixmap.size().scaled(viewport.size(), Qt::KeepAspectRatio);
    painter.setViewport(viewport.x(), viewport.y(), size.width(), size.height());
    painter.setWindow(pixmap.rect());
    painter.drawPixmap(0, 0, pixmap);
    RkAppStatus::logMessage(QStringLiteral("Print image successful"));
}
