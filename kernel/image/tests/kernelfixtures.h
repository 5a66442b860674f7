/*
 * Lets tests that share process-wide singletons run independently of each other and observe both
 * signals and deletions. KernelTest runs KernelReset before and after each test, because the
 * registry and the filter pipe outlive the fixture. CenterLog turns signals into lines in the
 * order they arrive, and take() hands them over and empties the log, so a test can check one step
 * at a time. The deletion counters are process-wide as well, so a test compares them with a value
 * read at its start.
 */
#pragma once

#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkernelcommand.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QMetaObject>
#include <QPoint>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <vector>

#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Shared pieces of the kernel tests: a reset of the registry between tests, kernel objects and
// filters that count their deletion, manipulator stand-ins and a log of the signal centre.
namespace kerneltest {

// Manipulators are only stored and compared by the registry: distinct addresses serve.
template <class Manipulator>
Manipulator* fakeManipulator(int n)
{
    // Each Manipulator type gets its own array, as every instantiation of the template has its own
    // static. Within one type, numbers 64 apart share an address: 1 and 65 both give slot 1. A
    // negative n would index before the array.
    static char storage[64];
    // The pointer refers to no real manipulator and may be compared but never dereferenced.
    return reinterpret_cast<Manipulator*>(&storage[n % 64]);
}

// The counter goes up in the constructor and down in the destructor, so a leaked object leaves it
// too high and one deleted twice too low. Its base gets its keyframes and animation types from the
// two static helpers below, which run before the object itself exists.
class CountedObject : public RkKernelObjectData
{
public:
    // `size` parameters of the type: the five common ones (shown, colour, shown value, position,
    // hidden) with their defaults, then ints of 0; only the position (3) animates.
    CountedObject(int type, int size = 8) : RkKernelObjectData(defaults(type, size), types(size), 0) { ++alive(); }
    ~CountedObject() override { --alive(); }

    // A static inside an inline function gives all test sources that include this header one
    // counter without a separate definition.
    static int& alive()
    {
        static int count = 0;
        return count;
    }

private:
    static RkParamKeyframeVector defaults(int type, int size)
    {
        // With the default size of 8, parameters 0 to 4 take these values and 5 to 7 the int 0. A
        // size below 5 uses just the first ones.
        const QVariant values[] = {true, QColor(Qt::red), QString(), QPoint(0, 0), false};
        RkParamKeyframeVector vector(type, size);
        // Frame -1 marks a default value here, as opposed to a keyframe at a frame of the
        // animation.
        for (int i = 0; i < size; ++i)
            vector[unsigned(i)] = RkParamKeyframe(-1, i < 5 ? values[i] : QVariant(0));
        return vector;
    }

    static QVector<ParamDescr::KeyframeType> types(int size)
    {
        QVector<ParamDescr::KeyframeType> list(size, ParamDescr::KeyframeNone);
        // Position is index 3, so a list of three or fewer has no such entry and stays without
        // animation.
        if (size > 3)
            list[3] = ParamDescr::KeyframeLinear;
        return list;
    }
};

// Passes images through untouched; what matters is its index, by which tests recognise it in the
// chain, and the count of living instances.
class TagFilter : public RkImageFilter
{
public:
    explicit TagFilter(int index, int type = 5000) : RkImageFilter(index), m_type(type) { ++alive(); }
    ~TagFilter() override { --alive(); }
    int getFilterType() const override { return m_type; }
    RkImage* process(RkImage* image, qint64, int, double, QRect*) override { return image; }

    // Atomic, unlike the counter of the objects, so that filters may be created and deleted in
    // different threads without losing a count.
    static std::atomic<int>& alive()
    {
        static std::atomic<int> count{0};
        return count;
    }

private:
    int m_type;
};

// Puts the registry back to its starting state; a command subclass reaches what only commands
// change.
class KernelReset : public RkKernelCommand
{
public:
    // Calls the inherited setters directly instead of pushing commands, so there is nothing to
    // undo and their change signals are not sent from here.
    void resetAll()
    {
        RkKernelData* kernel = RkKernelData::getInstance();
        calibrations().clear();
        currentCalibrationName().clear();
        setCurrentFrame(0);
        setPreviewSettings(PreviewPlain, QColor(QStringLiteral("red")));
        setCurrentView(-1, -1);
        kernel->clearObjects(true);
        kernel->setMediaInfo(RkMediaInfo());
        kernel->setMaskVisible(true);
        kernel->setMaskInverted(false);
        RkImageFilterPipe* pipe = kernel->getImageFilterPipe();
        // Takes the first filter until none is left, so the positions shifting after each removal
        // do not matter. The filter is taken out before it is deleted, so the pipe never holds a
        // dangling pointer.
        while (RkImageFilter* filter = pipe->getFilter(0)) {
            pipe->removeFilter(filter);
            delete filter;
        }
        pipe->EnableMaskProcessing(true);
        pipe->setStopFilter(-1);
        pipe->blockInput(false);
        // Comes after the changes above, so whatever they did to the saved flag does not reach the
        // next test.
        kernel->setSavedState(true);
        // Pipes take their pacing from the (now empty) medium.
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    }
};

// GoogleTest constructs the members of a derived fixture before SetUp() and destroys them after
// TearDown(). A CenterLog member is thus already connected during the first reset, and tests that
// compare their first take() rely on that reset logging nothing. Commands left on a fixture's undo
// stack are destroyed after the last reset.
class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override { KernelReset().resetAll(); }
    void TearDown() override { KernelReset().resetAll(); }

    static RkKernelData* kernel() { return RkKernelData::getInstance(); }
    static RkImageFilterPipe* pipe() { return kernel()->getImageFilterPipe(); }
};

// The signal centre's object, calibration, filter and view signals as lines of text.
class CenterLog
{
public:
    CenterLog()
    {
        RkSignalCenter* c = RkSignalCenter::getInstance();
        // Captures this and is copied into each slot below, so every slot writes to this very log
        // and is valid only while it lives.
        const auto add = [this](const QString& line) { m_lines.append(line); };
        m_connections = {
            QObject::connect(c, &RkSignalCenter::signalObjectCreated,
                             [add](int t, int i, const RkKernelObjectData*) { add(QStringLiteral("created %1 %2").arg(t).arg(i)); }),
            QObject::connect(c, &RkSignalCenter::signalObjectBeforeRemove,
                             [add](int t, int i) { add(QStringLiteral("before remove %1 %2").arg(t).arg(i)); }),
            QObject::connect(c, &RkSignalCenter::signalObjectRemoved,
                             [add](int t, int i) { add(QStringLiteral("removed %1 %2").arg(t).arg(i)); }),
            QObject::connect(c, &RkSignalCenter::signalObjectChanged,
                             [add](int t, int i, const RkKernelObjectData*) { add(QStringLiteral("changed %1 %2").arg(t).arg(i)); }),
            QObject::connect(c, &RkSignalCenter::signalObjectShowValue,
                             [add](int t, int i, const QString& v) { add(QStringLiteral("show %1 %2 %3").arg(t).arg(i).arg(v)); }),
            QObject::connect(c, &RkSignalCenter::signalCalibrationCreated,
                             [add](const QString& n, const RkCalibData& d) { add(QStringLiteral("calib created %1 %2").arg(n).arg(d.frameWidth)); }),
            QObject::connect(c, &RkSignalCenter::signalCalibrationRemoved,
                             [add](const QString& n) { add(QStringLiteral("calib removed %1").arg(n)); }),
            QObject::connect(c, &RkSignalCenter::signalCalibrationChanged,
                             [add](const QString& n, const RkCalibData& d) { add(QStringLiteral("calib changed %1 %2").arg(n).arg(d.frameWidth)); }),
            QObject::connect(c, &RkSignalCenter::signalAfterCalibrationChanged,
                             [add](const QString& n, const RkCalibData& d) {
                                 // The unit is written too, which lets a test tell the default
                                 // record from a named one. An empty name leaves two spaces in a
                                 // row.
                                 add(QStringLiteral("calib after %1 %2 %3").arg(n).arg(d.frameWidth).arg(d.unit));
                             }),
            QObject::connect(c, &RkSignalCenter::signalCalibrationCurrent,
                             [add](const QString& n, const RkCalibData& d) {
                                 add(QStringLiteral("calib current %1 %2 %3 %4").arg(n).arg(d.frameWidth).arg(d.unit).arg(d.secondValue));
                             }),
            QObject::connect(c, &RkSignalCenter::signalCalibrationRenamed,
                             [add](const QString& a, const QString& b) { add(QStringLiteral("calib renamed %1 %2").arg(a, b)); }),
            QObject::connect(c, &RkSignalCenter::signalFilterInserted,
                             [add](const RkImageFilter* f, int p) { add(QStringLiteral("filter inserted %1 %2").arg(f ? f->getFilterIndex() : -99).arg(p)); }),
            QObject::connect(c, &RkSignalCenter::signalFilterRemoved,
                             [add](const RkImageFilter* f, int p) { add(QStringLiteral("filter removed %1 %2").arg(f ? f->getFilterIndex() : -99).arg(p)); }),
            QObject::connect(c, &RkSignalCenter::signalFilterMoved,
                             [add](const RkImageFilter* f, int a, int b) {
                                 // A null filter is written as index -99, so the slot does not
                                 // dereference it and the line still shows it.
                                 add(QStringLiteral("filter moved %1 %2 %3").arg(f ? f->getFilterIndex() : -99).arg(a).arg(b));
                             }),
            QObject::connect(c, &RkSignalCenter::signalFrameChanged,
                             [add](qint64 f) { add(QStringLiteral("frame %1").arg(f)); }),
            QObject::connect(c, &RkSignalCenter::signalCurrentView,
                             [add](int t, int i) { add(QStringLiteral("view %1 %2").arg(t).arg(i)); }),
            QObject::connect(c, &RkSignalCenter::signalPreviewSettingsChanged,
                             [add](PreviewStyle s, const QColor& colour) { add(QStringLiteral("preview %1 %2").arg(int(s)).arg(colour.name())); }),
        };
    }
    // The slots have no receiver object that would end their connections with the log. Without
    // this they would append to destroyed lines at the next signal.
    ~CenterLog()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }
    // A copy would hold handles to the same connections and cut them when destroyed, while the
    // slots would still write to the first log.
    CenterLog(const CenterLog&) = delete;
    CenterLog& operator=(const CenterLog&) = delete;

    // The lines so far, emptied.
    QStringList take()
    {
        // Copied before the clearing; Qt's implicit sharing keeps the returned list intact when
        // the member is emptied.
        QStringList lines = m_lines;
        m_lines.clear();
        return lines;
    }

private:
    QStringList m_lines;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace kerneltest
