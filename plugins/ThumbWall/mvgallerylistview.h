#pragma once

#include <QListView>
#include <QSet>

class MvGalleryFileModel;

// The gallery's thumbnail list; follows the medium loaded in the kernel.
class MvGalleryListView : public QListView
{
    Q_OBJECT

public:
    explicit MvGalleryListView(QWidget* parent = nullptr);
    ~MvGalleryListView() override;

    // Only the first model counts.
    void setModel(MvGalleryFileModel* model);
    MvGalleryFileModel* galleryModel() const { return m_model; }

    // The paths of the items on screen now.
    QSet<QString> visiblePaths() const;

public slots:
    void slotMediaLoadedInKernel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    using QListView::setModel;
    // Hands the icon threads the visible paths, so they never evict what is on screen.
    void publishVisiblePaths();
    void schedulePublish();

    bool m_publishScheduled = false;

    MvGalleryFileModel* m_model = nullptr;
};

// True when the suffix belongs to a video format.
bool isVideoSuffix(const QString& suffix);
