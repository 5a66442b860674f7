#pragma once

#include "mvgsobject.h"
#include "rkfiltermanipulator.h"
#include "rkgsmanipulator.h"
#include "rkimagefilter.h"

#include <QColor>
#include <QLineF>
#include <QStringList>
#include <QVariant>

#include <atomic>

class QUndoStack;
class QGraphicsPixmapItem;

// The object and filter types the scene tests bring, as a tool plug-in would: a line object of
// type 66600 (inside the magnifier's range) with its manipulator, and a filter type with its
// filter manipulator. The registered ones live for the whole test program, like a plug-in's.
namespace scenetest {

constexpr int kTestObjectType = 66600;
// A view object (position, width, height), also managed by the test manipulator.
constexpr int kViewObjectType = 66610;
constexpr int kTestFilterType = 67010;
// The parameter after the five common ones.
constexpr unsigned kLengthParam = 5;

class TestGsObject : public MvGsObject
{
    Q_OBJECT

public:
    TestGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name,
                 const QLineF& line = QLineF(0, 0, 20, 0));

    int type() const override { return kTestObjectType; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isMoving() override { return moving; }
    bool isNodeMoving() override { return nodeMoving; }

    using RkGsObject::linesIntersect;
    double outlineWidth() const { return m_pen.widthF(); }
    const QPen& contrastPen() const { return m_contrastPen; }
    double step() const { return m_step; }
    const QString& stepUnit() const { return m_stepUnit; }

    QLineF line;
    bool moving = false;
    bool nodeMoving = false;
};

// A manipulator that logs what reaches it and accepts what the test asks it to.
class TestManipulator : public RkGsManipulator
{
    Q_OBJECT

public:
    // `mirrorKernel`: scene objects follow kernel objects of its type, as a real tool's do.
    TestManipulator(QUndoStack* undoStack, bool mirrorKernel);

    int getObjectType() override { return kTestObjectType; }
    int getGsObjectFlags(RkGsObject* object) override;
    QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit) override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    void activate() override { log << QStringLiteral("activate"); }
    void deactivate() override { log << QStringLiteral("deactivate"); }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void recreateGraphicsObjects(QPoint offset, qint64 frame, bool recalc) override;

    // A kernel object of the type with its scene object, made through the undo stack.
    TestGsObject* createObject(const QString& name, const QPointF& pos, const QColor& colour,
                               const QLineF& line = QLineF(0, 0, 20, 0));
    TestGsObject* objectAt(int index) const;
    // Drops the scene objects (the test deletes them with the editor's children).
    void forgetObjects() { m_objects.clear(); }
    void setStack(QUndoStack* undoStack) { m_undoStack = undoStack; }
    void resetForTest();

    static QGraphicsPixmapItem* magnifier() { return theMagnifierPixmap; }
    static QPointF magnifierOffset() { return theMagnifierOffset; }
    static QTimer* stillDetector() { return theStillDetector; }
    static int speedThresholdHigh() { return theSpeedTreshHi; }
    static int speedThresholdLow() { return theSpeedTreshLo; }
    static int maxFocus() { return theMaxFocus; }
    static double focusFor(double value) { return scaleFocusValue(value); }

    int flags = kDefaultGsObjectFlags;
    QStringList log;
    bool acceptKeys = false;
    bool acceptDoubleClick = false;
    bool acceptPress = false;
    QVariant calculated;
    QString calculatedUnit;
    QList<QPoint> recreatedAt;
    static bool currentViewAnimated() { return theCurrentViewAnimated; }

private slots:
    void slotObjectCreated(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotObjectChanged(int aType, int aIdx, const RkKernelObjectData* aData);
    void slotObjectRemoved(int aType, int aIdx);

private:
    TestGsObject* makeSceneObject(int index, const RkKernelObjectData* data);
    void showKernelValues(TestGsObject* object, const RkKernelObjectData* data);
};

// Passes frames through; while held, frames wait in the worker until released.
class TestFilter : public RkImageFilter
{
public:
    explicit TestFilter(int index) : RkImageFilter(index) { ++alive(); }
    ~TestFilter() override { --alive(); }
    int getFilterType() const override { return kTestFilterType; }
    RkImage* process(RkImage* image, qint64 frame, int flags, double scale, QRect* area) override;

    static std::atomic<int>& alive();
    static std::atomic<bool>& hold();
};

class TestFilterManipulator : public RkFilterManipulator
{
    Q_OBJECT

public:
    TestFilterManipulator();

    void updateFilterSettings() override {}
    QString getFilterName(int index) override;
    void filterGuiChanged(int index) override { guiChanges << index; }
    RkImageFilter* createImageFilter(int index) override;
    QWidget* createFilterWidget(RkGuiImageFilter* panel) override;
    bool initFilterParameters(const RkKernelObjectDataDescr* descriptor, RkParamKeyframeVector& values,
                              int position) override;
    void updateFilterGui(int index, const RkKernelObjectData* object) override;

    QMap<int, RkGuiImageFilter*>& panels() { return m_panels; }

    QList<int> guiChanges;
    QList<int> guiUpdates;
};

TestManipulator* registeredManipulator();
TestFilterManipulator* registeredFilterManipulator();

} // namespace scenetest
