#pragma once

#include <QListView>

class MvGalleryFileModel;

// The gallery's thumbnail list; follows the medium loaded in the kernel.
class MvGalleryListView : public QListView
{
    Q_OBJECT

public:
    explicit MvGalleryListView(QWidget* parent = nullptr);

    // Only the first model counts.
    void setModel(MvGalleryFileModel* model);
    MvGalleryFileModel* galleryModel() const { return m_model; }

public slots:
    void slotMediaLoadedInKernel();

private:
    using QListView::setModel;

    MvGalleryFileModel* m_model = nullptr;
};

// True when the suffix belongs to a video format.
bool isVideoSuffix(const QString& suffix);
