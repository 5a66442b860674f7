#include "mvgallerylistview.h"

#include "mvgalleryfilemodel.h"

#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

bool isVideoSuffix(const QString& suffix)
{
    return RkMediaInfo::findMediaType(RkMediaInfo::findMediaFileFormat(suffix)) == RkMediaInfo::MediaVideo;
}

MvGalleryListView::MvGalleryListView(QWidget* parent)
    : QListView(parent)
{
}

void MvGalleryListView::setModel(MvGalleryFileModel* model)
{
    if (m_model)
        return;
    QListView::setModel(model);
    m_model = model;
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, this,
            &MvGalleryListView::slotMediaLoadedInKernel);
}

void MvGalleryListView::slotMediaLoadedInKernel()
{
    if (!m_model)
        return;
    m_model->setCurrentFile(QString());
    update();
    const RkMediaInfo& media = RkKernelData::getInstance()->getMediaInfo();
    if (!media.isMediaValid() || media.getParameter(RkMediaInfo::ParamMediaType).toInt() == 51)
        return;
    m_model->setCurrentFile(media.getParameter(RkMediaInfo::ParamFilePath).toString());
}
