#pragma once

#include <rkgsmanipulator.h>

#include <QDrag>
#include <QPointer>
#include <QString>

class MvGalleryListView;
class MvGsSbSBorder;
class MvGsSbSTitle;
class QMimeData;

// Takes over the workspace while a gallery thumbnail is dragged over it: held over the left or
// the right third of the image's middle band it shows the dragged image beside the current one,
// dropped elsewhere it opens the file.
class MvGsManipGalleryDrag : public RkGsManipulator
{
    Q_OBJECT

public:
    static constexpr int kObjectType = 66740;

    explicit MvGsManipGalleryDrag(MvGalleryListView* view);
    ~MvGsManipGalleryDrag() override;

    int getObjectType() override { return kObjectType; }
    int getGsObjectFlags(RkGsObject*) override { return 0; }
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void removeGsObject(RkGsObject* object) override;

    // Side 1 puts the file at the left of the current medium, 2 at its right.
    void showSideBySide(const QString& path, int side);
    void endComparison();
    void openComparedImage();
    void fitEditorToView();
    void setMainSelected(bool selected);

    bool isComparisonShown() const { return m_comparisonShown; }
    MvGsSbSTitle* title() const { return m_title; }
    MvGsSbSBorder* border() const { return m_border; }
    const QString& currentName() const { return m_currentName; }
    const QString& comparedPath() const { return m_comparedPath; }

    // The local file of the first line of the drag's "text/uri-list".
    static QString draggedFile(const QMimeData* data);
    // Another tool holds the camera with full control.
    static bool isCameraBlocked();

private:
    void removeBuddy();
    void removeLabels();
    void clearNames();

    bool m_comparisonShown = false;
    MvGalleryListView* m_view;
    MvGsSbSTitle* m_title = nullptr;
    MvGsSbSBorder* m_border = nullptr;
    QString m_currentName;
    QString m_comparedPath;
};

// The gallery's drag; once the drag is over it ends the workspace's forced routing.
class MvGalleryDrag : public QDrag
{
    Q_OBJECT

public:
    explicit MvGalleryDrag(MvGalleryListView* view);
    ~MvGalleryDrag() override;

private:
    QPointer<MvGalleryListView> m_view;
};
