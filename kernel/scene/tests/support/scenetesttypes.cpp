/*
 * Implements the object and filter types the scene tests work with. Data runs both ways between
 * kernel and scene: a mirroring manipulator follows the signal centre's object signals, while
 * createObject pushes a create command and builds the scene object itself. Input handlers write to
 * a log and answer with the acceptance the test has set. The two registered getters at the end
 * create their manipulator on first call and register it together with descriptors, whose
 * parameter names and positions the value code relies on.
 */
#include "scenetesttypes.h"

#include "rkgseditor.h"
#include "rkguiimagefilter.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QUndoStack>

namespace scenetest {

TestGsObject::TestGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name,
                           const QLineF& line_)
    : MvGsObject(manipulator, parent, name), line(line_)
{
}

QRectF TestGsObject::boundingRect() const
{
    // The margin keeps the pen's width inside the bounds and gives a flat line some height. With a
    // pen width of 1, the line from (0, 0) to (20, 0) gets the rectangle from (-2, -2) to (22, 2).
    // normalized() covers lines drawn right to left or upwards.
    const double margin = m_pen.widthF() + 1;
    return QRectF(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

void TestGsObject::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(m_pen);
    painter->drawLine(line);
}

TestManipulator::TestManipulator(QUndoStack* undoStack, bool mirrorKernel) : RkGsManipulator(nullptr, undoStack)
{
    // Without mirroring nothing is connected here, and the map gets objects only through
    // createObject.
    if (!mirrorKernel)
        return;
    connect(m_signalCenter, &RkSignalCenter::signalObjectCreated, this, &TestManipulator::slotObjectCreated);
    connect(m_signalCenter, &RkSignalCenter::signalObjectChanged, this, &TestManipulator::slotObjectChanged);
    connect(m_signalCenter, &RkSignalCenter::signalObjectRemoved, this, &TestManipulator::slotObjectRemoved);
}

int TestManipulator::getGsObjectFlags(RkGsObject*)
{
    return flags;
}

// Gives the same preset value and unit for every name and object.
QVariant TestManipulator::getCalculatedValue(const QString&, const RkGsObject*, QString& unit)
{
    unit = calculatedUnit;
    return calculated;
}

QList<QVariant> TestManipulator::getCalculatedValues(const QStringList& names, const RkKernelObjectData*,
                                                     QStringList& units)
{
    // The caller's list may hold old entries. After clearing, units and values have one entry per
    // name, in the same order.
    units.clear();
    QList<QVariant> values;
    for (int i = 0; i < names.size(); ++i) {
        values << calculated;
        units << calculatedUnit;
    }
    return values;
}

void TestManipulator::keyPressEvent(QKeyEvent* event)
{
    log << QStringLiteral("press %1").arg(event->key());
    // Overwrites whatever state the event arrived with, so a refusal is as explicit as an
    // acceptance.
    event->setAccepted(acceptKeys);
}

void TestManipulator::keyReleaseEvent(QKeyEvent* event)
{
    log << QStringLiteral("release %1").arg(event->key());
    event->setAccepted(acceptKeys);
}

void TestManipulator::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    log << QStringLiteral("mouse press");
    event->setAccepted(acceptPress);
}

void TestManipulator::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    log << QStringLiteral("double click");
    event->setAccepted(acceptDoubleClick);
}

void TestManipulator::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    log << QStringLiteral("hover leave");
    event->ignore();
}

// Records the offset only; no scene object is rebuilt.
void TestManipulator::recreateGraphicsObjects(QPoint offset, qint64, bool)
{
    recreatedAt << offset;
}

// The registered manipulator serves all tests, so answers and records left by one must be wiped
// before the next. The object map is not touched here; forgetObjects empties it.
void TestManipulator::resetForTest()
{
    flags = kDefaultGsObjectFlags;
    log.clear();
    acceptKeys = acceptDoubleClick = acceptPress = false;
    calculated = QVariant();
    calculatedUnit.clear();
    recreatedAt.clear();
    m_kernelSlotsBlocked = false;
}

TestGsObject* TestManipulator::createObject(const QString& name, const QPointF& pos, const QColor& colour,
                                            const QLineF& line)
{
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(kTestObjectType);
    const RkKernelData::ObjectMap& existing = m_kernelData->getObjectsOfType(kTestObjectType);
    // One above the highest index in use, so gaps are not refilled: with objects 0 and 3 the new
    // one becomes 4. lastKey() needs a map with entries, hence the check for an empty one.
    const int index = existing.isEmpty() ? 0 : existing.lastKey() + 1;
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), colour);
    descriptor->setValue(values, QStringLiteral("dispv"), QString());
    // The kernel gets the position rounded to whole numbers, while the scene object below keeps
    // the exact one: x 10.6 is stored as 11 but shown at 10.6.
    descriptor->setValue(values, QStringLiteral("pos"), pos.toPoint());
    descriptor->setValue(values, QStringLiteral("hid"), false);
    descriptor->setValue(values, QStringLiteral("length"), line.length());
    auto* data = new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0);
    // The scene object is made below with the caller's name and line. If slotObjectCreated acted
    // on this command, it would add another one with the default line under the same index.
    pushBlocked(new CmdCreateObject(kTestObjectType, index, data));
    auto* object = new TestGsObject(this, m_editor, name, line);
    object->setPos(pos);
    object->setColor(colour);
    m_objects.insert(index, object);
    return object;
}

TestGsObject* TestManipulator::objectAt(int index) const
{
    // The cast holds because createObject and makeSceneObject insert nothing but TestGsObject. An
    // unknown index gives null.
    return static_cast<TestGsObject*>(m_objects.value(index, nullptr));
}

// Builds the scene object for a kernel object that appeared without createObject. Its name comes
// from the index, such as "object 3", and its line is the default one, 20 long.
TestGsObject* TestManipulator::makeSceneObject(int index, const RkKernelObjectData* data)
{
    auto* object = new TestGsObject(this, m_editor, QStringLiteral("object %1").arg(index));
    m_objects.insert(index, object);
    showKernelValues(object, data);
    return object;
}

// Reads the values at the current frame by their common parameter positions, so the data must
// follow a descriptor that starts with the default parameters. The line is left as it is.
void TestManipulator::showKernelValues(TestGsObject* object, const RkKernelObjectData* data)
{
    const RkParamKeyframeVector values = data->getKeyframesAt(m_kernelData->getCurrentFrame());
    object->setVisible(values[ParamVisible].getValue().toBool());
    object->setColor(values[ParamColor].getValue().value<QColor>());
    object->setPos(values[ParamPos].getValue().toPointF());
    object->setAlwaysHidden(values[ParamHidden].getValue().toBool());
}

void TestManipulator::slotObjectCreated(int aType, int aIdx, const RkKernelObjectData* aData)
{
    // The last test keeps an index that already has a scene object from getting a second one.
    if (!m_kernelSlotsBlocked && aType == kTestObjectType && !m_objects.contains(aIdx))
        makeSceneObject(aIdx, aData);
}

void TestManipulator::slotObjectChanged(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (m_kernelSlotsBlocked || aType != kTestObjectType)
        return;
    // A change to an index without a scene object is ignored.
    if (TestGsObject* object = objectAt(aIdx))
        showKernelValues(object, aData);
}

void TestManipulator::slotObjectRemoved(int aType, int aIdx)
{
    slotObjectRemovedInKernel(aType, aIdx);
}

RkImage* TestFilter::process(RkImage* image, qint64, int, double, QRect*)
{
    // Polls once per millisecond and blocks the calling thread, so a test that sets the hold has
    // to release it before it can expect the frame.
    while (hold().load())
        QThread::msleep(1);
    return image;
}

// Raised by each constructor and lowered by each destructor, so a test can tell whether filters
// have been deleted.
std::atomic<int>& TestFilter::alive()
{
    static std::atomic<int> count{0};
    return count;
}

std::atomic<bool>& TestFilter::hold()
{
    // Atomic because the test changes it while process() may be reading it on a worker thread.
    static std::atomic<bool> held{false};
    return held;
}

TestFilterManipulator::TestFilterManipulator()
{
    // Has to equal the type under which registeredFilterManipulator registers this object and the
    // one TestFilter reports.
    m_filterType = kTestFilterType;
}

QString TestFilterManipulator::getFilterName(int)
{
    return QStringLiteral("Test filter");
}

RkImageFilter* TestFilterManipulator::createImageFilter(int index)
{
    return new TestFilter(index);
}

QWidget* TestFilterManipulator::createFilterWidget(RkGuiImageFilter* panel)
{
    // The panel is the label's parent and deletes it. The object name lets a test find it among
    // the panel's children.
    auto* controls = new QLabel(QStringLiteral("level"), panel);
    controls->setObjectName(QStringLiteral("testControls"));
    return controls;
}

bool TestFilterManipulator::initFilterParameters(const RkKernelObjectDataDescr* descriptor,
                                                 RkParamKeyframeVector& values, int)
{
    // Stops at the first value the descriptor refuses and then returns false, leaving "level"
    // unset if "on" fails.
    return descriptor->setValue(values, QStringLiteral("on"), true)
        && descriptor->setValue(values, QStringLiteral("level"), 1.0);
}

void TestFilterManipulator::updateFilterGui(int index, const RkKernelObjectData*)
{
    guiUpdates << index;
}

namespace {

RkKernelObjectDataDescr* objectDescriptor()
{
    static RkKernelObjectDataDescr descriptor = [] {
        // Six parameters: the five common ones at 0 to 4, then the length at position 5.
        RkKernelObjectDataDescr made(kTestObjectType, 6);
        made.addDefaultParamsDescr();
        made.addParamDescr(kLengthParam, QStringLiteral("length"), QMetaType::Double, ParamDescr::KeyframeLinear);
        return made;
    }();
    // The descriptor is static, so the pointer handed to the kernel stays valid until the program
    // ends.
    return &descriptor;
}

RkKernelObjectDataDescr* viewDescriptor()
{
    static RkKernelObjectDataDescr descriptor = [] {
        RkKernelObjectDataDescr made(kViewObjectType, 7);
        made.addDefaultParamsDescr();
        made.addParamDescr(5, QStringLiteral("width"), QMetaType::Int, ParamDescr::KeyframeLinear);
        made.addParamDescr(6, QStringLiteral("height"), QMetaType::Int, ParamDescr::KeyframeLinear);
        return made;
    }();
    return &descriptor;
}

RkKernelObjectDataDescr* filterDescriptor()
{
    static RkKernelObjectDataDescr descriptor = [] {
        // No common parameters here: the filter's own two start at position 0.
        RkKernelObjectDataDescr made(kTestFilterType, 2);
        made.addParamDescr(0, QStringLiteral("on"), QMetaType::Bool, ParamDescr::KeyframeHold);
        made.addParamDescr(1, QStringLiteral("level"), QMetaType::Double, ParamDescr::KeyframeLinear);
        return made;
    }();
    return &descriptor;
}

} // namespace

TestManipulator* registeredManipulator()
{
    static TestManipulator* manipulator = [] {
        // Starts without an undo stack; SceneTest::SetUp supplies one before each test.
        auto* made = new TestManipulator(nullptr, true);
        RkKernelData::getInstance()->registerObjectType(made, kTestObjectType);
        RkKernelData::getInstance()->registerDataDescriptor(objectDescriptor(), kTestObjectType);
        // View objects share this manipulator, but its created and changed slots act on
        // kTestObjectType alone, so they get no scene object from it.
        RkKernelData::getInstance()->registerObjectType(made, kViewObjectType);
        RkKernelData::getInstance()->registerDataDescriptor(viewDescriptor(), kViewObjectType);
        return made;
    }();
    return manipulator;
}

TestFilterManipulator* registeredFilterManipulator()
{
    static TestFilterManipulator* manipulator = [] {
        auto* made = new TestFilterManipulator;
        RkKernelData::getInstance()->registerFilterType(made, kTestFilterType);
        RkKernelData::getInstance()->registerDataDescriptor(filterDescriptor(), kTestFilterType);
        return made;
    }();
    return manipulator;
}

} // namespace scenetest
