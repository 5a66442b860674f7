#pragma once

#include <QListView>
#include <QSet>

class MvGalleryFileModel;
class MvGsManipGalleryDrag;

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

    // Ends the workspace's forced routing to this view's drag manipulator.
    void releaseDragManipulator();
    MvGsManipGalleryDrag* dragManipulator() const { return m_dragManipulator; }
    // An existing file that is neither a folder nor a video.
    static bool isDroppingTarget(const QString& path);

    // The paths of the items on screen now.
    QSet<QString> visiblePaths() const;

public slots:
    void slotMediaLoadedInKernel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    using QListView::setModel;
    // Hands the icon threads the visible paths, so they never evict what is on screen.
    void publishVisiblePaths();
    MvGsManipGalleryDrag* ensureDragManipulator();
    void schedulePublish();

    bool m_publishScheduled = false;

    MvGsManipGalleryDrag* m_dragManipulator = nullptr;
    MvGalleryFileModel* m_model = nullptr;
};

// True when the suffix belongs to a video format.
bool isVideoSuffix(const QString& suffix);
