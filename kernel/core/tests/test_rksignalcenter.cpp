/*
 * Pins down the signal interface that plug-ins connect to by signature, and the emitSignal
 * wrappers through which signals are sent. One table is compared row by row with the Qt
 * meta-object; other tests emit through the single shared centre and look at what receivers got
 * and wrote back through reference arguments. The centre outlives each test, so receivers are
 * local objects whose destruction ends their connections. The wrapper list is checked by the
 * compiler alone.
 */
#include "rksignalcenter.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

#include <tuple>
#include <type_traits>

namespace {

// One row is one entry of the meta-object, not one signal: a signal with default arguments has a
// further entry for each trailing argument that can be left out.
struct SignalRow
{
    const char* signature;
    // One entry per parameter, in order; a signal without parameters has an empty list.
    QList<QByteArray> names;
};

// The plug-in contract: meta-object order, normalised signatures and argument names.
const SignalRow kSignals[] = {
    {"signalAppAboutToStart()", {}},
    {"signalMediaLoaded()", {}},
    {"signalCalibrationCreated(QString,RkCalibData)", {"", ""}},
    {"signalCalibrationChanged(QString,RkCalibData)", {"", ""}},
    {"signalAfterCalibrationChanged(QString,RkCalibData)", {"", ""}},
    {"signalCalibrationCurrent(QString,RkCalibData)", {"", "aData"}},
    {"signalCalibrationRemoved(QString)", {""}},
    {"signalCalibrationRenamed(QString,QString)", {"", ""}},
    {"signalObjectShow(int,int,bool)", {"", "", ""}},
    {"signalObjectShowValue(int,int,QString)", {"aType", "aIdx", "aValName"}},
    {"signalObjectCreated(int,int,const RkKernelObjectData*)", {"", "", ""}},
    {"signalObjectRemoved(int,int)", {"", ""}},
    {"signalObjectBeforeRemove(int,int)", {"", ""}},
    {"signalObjectChanged(int,int,const RkKernelObjectData*)", {"", "", ""}},
    {"signalObjectColorChanged(int,int,QColor)", {"", "", ""}},
    {"signalGetLoadExtensions(QMap<QString,QStringList>&)", {"aMap"}},
    {"signalGetSaveExtensions(QMap<QString,QStringList>&)", {"aMap"}},
    {"signalGetExportExtensions(QMap<QString,QStringList>&)", {"aMap"}},
    {"signalMediaLoadRequest(QString,bool,bool&,RkAppStatus&)", {"aName", "anActivate", "isHandled", "anError"}},
    {"signalGetVideoRecordExtensions(QStringList&)", {"aList"}},
    {"signalVideoWriterRequest(QString,QList<std::shared_ptr<iRkVideoWriter> >&)", {"aPath", "aWriters"}},
    {"signalMediaGetImage(QString,RkImage**,int,RkAppStatus&)", {"aName", "anImage", "aWidth", "anError"}},
    {"signalMediaGetMediaGsObject(QString,QGraphicsObject**,int,RkAppStatus&)",
     {"imageFileName", "aMediaObject", "aWidth", "anError"}},
    {"signalNewMediaReady(RkMediaInfo,bool&)", {"anInfo", "aCleanedUp"}},
    {"signalMediaSaveRequest(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality,bool)",
     {"aName", "isHandled", "anError", "aQuality", "aStartLive"}},
    {"signalMediaSaveRequest(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality)",
     {"aName", "isHandled", "anError", "aQuality"}},
    {"signalMediaSaveRequest(QString,bool&,RkAppStatus&)", {"aName", "isHandled", "anError"}},
    {"signalMediaExportRequest(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality)",
     {"aName", "isHandled", "anError", "aQuality"}},
    {"signalMediaExportRequest(QString,bool&,RkAppStatus&)", {"aName", "isHandled", "anError"}},
    {"signalMediaCreateRequest(iRKKernelImage**,RkMediaInfo&,bool&)", {"anImage", "aInfo", "isHandled"}},
    {"signalMetadataAboutToSave(QDomDocument&,QDomElement&)", {"doc", "rootElem"}},
    {"signalMetadataAboutToLoad(QDomElement&)", {"rootElem"}},
    {"signalPlayoutStarted(qint64)", {"aFrame"}},
    {"signalFrameChanged(qint64)", {"aFrame"}},
    {"signalFrameReadyPlayout(qint64)", {"aFrame"}},
    {"signalFrameReadyStop(qint64)", {"aFrame"}},
    {"signalProcessedFrameReady(qint64)", {"aFrame"}},
    {"signalFrameArrived(qint64)", {"aFrame"}},
    {"signalFilterInserted(const RkImageFilter*,int)", {"aFilter", "aPosition"}},
    {"signalFilterRemoved(const RkImageFilter*,int)", {"aFilter", "aPosition"}},
    {"signalFilterMoved(const RkImageFilter*,int,int)", {"aFilter", "aFrom", "aTo"}},
    {"signalPluginsLoaded()", {}},
    {"signalPreviewSettingsChanged(PreviewStyle,QColor)", {"aStyle", "anOvrColor"}},
    {"signalCurrentView(int,int)", {"aType", "aIdx"}},
    {"signalExclusiveCameraAccess(void*,bool,bool&)", {"aRequester", "anAccess", "anAccepted"}},
    {"signalAppAboutToClose()", {}},
    {"signalCurrentResChangedByCamera(QSize,QSize)", {"oldRes", "newRes"}},
    {"signalNewIndividualFileName(QString)", {"aName"}},
};

// The table's 48 rows stand for 45 signals: the save request fills three rows (five, four and
// three arguments) and the export request two. Adding, removing or moving a signal, or giving one
// a default argument, changes the table and the counts here together.
TEST(RkSignalCenter, MetaObjectListsTheSignalsInOrder)
{
    const QMetaObject& meta = RkSignalCenter::staticMetaObject;
    // Entries before this offset are inherited from QObject and are not part of the table.
    const int first = meta.methodOffset();
    // Stops the test on a mismatch, since the loop below indexes both the table and the
    // meta-object up to this number. Slots and invokable methods of the class would be counted
    // too.
    ASSERT_EQ(meta.methodCount() - first, 48);
    for (int i = 0; i < 48; ++i) {
        const QMetaMethod method = meta.method(first + i);
        SCOPED_TRACE(kSignals[i].signature);
        // moc records qint64 as the type it stands for.
        QByteArray expected = QMetaObject::normalizedSignature(kSignals[i].signature);
        // For example, signalFrameChanged(qint64) is expected as signalFrameChanged(qlonglong).
        // Rows without qint64 pass unchanged.
        expected.replace("qint64", "qlonglong");
        // The signature alone would also match a slot of the same name and parameters.
        EXPECT_EQ(method.methodType(), QMetaMethod::Signal);
        EXPECT_EQ(method.methodSignature(), expected);
        EXPECT_EQ(method.parameterNames(), kSignals[i].names);
    }
}

TEST(RkSignalCenter, OneInstance)
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(RkSignalCenter::getInstance(), center);
    // Without a parent, no other QObject deletes the centre along with its children.
    EXPECT_EQ(center->parent(), nullptr);
}

// Receivers with three, four and five parameters, connected by signature as plug-ins do.
class SaveReceiver : public QObject
{
    Q_OBJECT

public:
    // The counters tell how often each form was delivered, so both a lost and a doubled delivery
    // show.
    int three = 0;
    int four = 0;
    int five = 0;
    RkMediaInfo::MediaFormatQuality quality = RkMediaInfo::QualityDefault;
    bool startLive = false;
    // Stays -1 until onFrame() runs.
    qint64 frame = -1;

public slots:
    void onFrame(qint64 f) { frame = f; }
    // Writes through the emitter's own variable, which is how a receiver reports that it took the
    // request.
    void onThree(const QString&, bool& handled, RkAppStatus&)
    {
        ++three;
        handled = true;
    }
    void onFour(const QString&, bool&, RkAppStatus& status, RkMediaInfo::MediaFormatQuality q)
    {
        ++four;
        quality = q;
        // Replaces the emitter's status object; the test recognises it by code 5.
        status = RkAppStatus(RkAppStatus::Error, 5, "failed", "SaveReceiver::onFour");
    }
    void onFive(const QString&, bool&, RkAppStatus&, RkMediaInfo::MediaFormatQuality, bool live)
    {
        ++five;
        startLive = live;
    }
};

// The shorter signatures are not signals of their own: Qt ties them to the same signal and drops
// the trailing arguments. One emission therefore calls all three slots once, whichever form each
// was connected with.
TEST(RkSignalCenter, OneSaveRequestReachesEveryForm)
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    SaveReceiver receiver;
    // Connections by signature are matched at run time, so a wrong spelling compiles and only
    // shows in the returned connection. Hence the assertion on each of them.
    ASSERT_TRUE(QObject::connect(center, SIGNAL(signalMediaSaveRequest(QString,bool&,RkAppStatus&)), &receiver,
                                 SLOT(onThree(QString,bool&,RkAppStatus&))));
    ASSERT_TRUE(QObject::connect(
        center, SIGNAL(signalMediaSaveRequest(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality)), &receiver,
        SLOT(onFour(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality))));
    ASSERT_TRUE(QObject::connect(
        center, SIGNAL(signalMediaSaveRequest(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality,bool)),
        &receiver, SLOT(onFive(QString,bool&,RkAppStatus&,RkMediaInfo::MediaFormatQuality,bool))));

    bool handled = false;
    RkAppStatus status;
    center->emitSignalMediaSaveRequest(QStringLiteral("snap"), handled, status, RkMediaInfo::QualityHigh, true);
    EXPECT_EQ(receiver.three, 1);
    EXPECT_EQ(receiver.four, 1);
    EXPECT_EQ(receiver.five, 1);
    EXPECT_TRUE(handled);
    // Code 5 was set by the four-argument slot. It can be read here because sender and receiver
    // live on one thread, so the slots have run before the emit returns.
    EXPECT_EQ(status.getCode(), 5);
    EXPECT_EQ(receiver.quality, RkMediaInfo::QualityHigh);
    EXPECT_TRUE(receiver.startLive);

    // An emitter that leaves out the trailing arguments sends the defaults.
    emit center->signalMediaSaveRequest(QStringLiteral("snap"), handled, status);
    // The five-argument slot is reached again even though only three arguments were written.
    // Quality falls back from high to the default and the live flag from true to false, so neither
    // is left over from the first request.
    EXPECT_EQ(receiver.five, 2);
    EXPECT_EQ(receiver.quality, RkMediaInfo::QualityDefault);
    EXPECT_FALSE(receiver.startLive);
}

// Each receiver leaves a trace the test can read: a line in the list, an entry in the caller's map
// or a set flag. Checking these shows that a wrapper emits the right signal with its arguments in
// order.
TEST(RkSignalCenter, WrappersEmitTheirSignals)
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    QList<QString> seen;
    // The lambdas are bound to this object. It is declared after the list they write to and so is
    // destroyed first, which disconnects them before the list goes; the shared centre would
    // otherwise keep calling them.
    QObject context;
    QObject::connect(center, &RkSignalCenter::signalCurrentResChangedByCamera, &context,
                     [&seen](QSize from, QSize to) { seen << QStringLiteral("res %1 %2").arg(from.width()).arg(to.width()); });
    QObject::connect(center, &RkSignalCenter::signalGetLoadExtensions, &context,
                     [](QMap<QString, QStringList>& map) { map[QStringLiteral("Images")] << QStringLiteral("tif"); });
    QObject::connect(center, &RkSignalCenter::signalMediaExportRequest, &context,
                     [&seen](const QString& name, bool& handled, RkAppStatus&, RkMediaInfo::MediaFormatQuality q) {
                         handled = true;
                         seen << QStringLiteral("export %1 %2").arg(name).arg(int(q));
                     });

    center->emitSignalCurentResChangedByCamera(QSize(640, 480), QSize(1280, 960));
    QMap<QString, QStringList> extensions;
    // Filled before the request, so the result shows that the receiver adds to the caller's map:
    // "jpg" stays and "tif" follows it.
    extensions[QStringLiteral("Images")] << QStringLiteral("jpg");
    center->emitSignalGetLoadExtensions(extensions);
    bool handled = false;
    RkAppStatus status;
    center->emitSignalMediaExportRequest(QStringLiteral("out.tif"), handled, status, RkMediaInfo::QualityLow);

    // Plug-ins connect by signature, frame numbers spelled qint64.
    SaveReceiver frames;
    ASSERT_TRUE(QObject::connect(center, SIGNAL(signalFrameChanged(qint64)), &frames, SLOT(onFrame(qint64))));
    // The wrapper takes the frame number and the slot found by signature stores it, so 77 must
    // arrive unchanged.
    center->emitSignalFrameChanged(77);
    EXPECT_EQ(frames.frame, 77);

    // The lines stand in the order of emission. The final 1 is QualityLow converted to int, so
    // renumbering that enumeration breaks this expectation.
    EXPECT_EQ(seen, QList<QString>({"res 640 1280", "export out.tif 1"}));
    EXPECT_EQ(extensions[QStringLiteral("Images")], QStringList({"jpg", "tif"}));
    EXPECT_TRUE(handled);
}

// Answers false unless the specialisation below fits. Asking through a template parameter turns a
// missing member into a false value; naming it directly would not compile.
template <typename T, typename = void>
struct HasObjectShowWrapper : std::false_type
{
};
// Chosen when the address of the wrapper can be taken. An overloaded name has no single address
// here and would also come out as false.
template <typename T>
struct HasObjectShowWrapper<T, std::void_t<decltype(&T::emitSignalObjectShow)>> : std::true_type
{
};
// The same question for the colour signal's wrapper. The member name cannot be a template
// argument, so each name needs its own pair of templates.
template <typename T, typename = void>
struct HasObjectColorWrapper : std::false_type
{
};
template <typename T>
struct HasObjectColorWrapper<T, std::void_t<decltype(&T::emitSignalObjectColorChanged)>> : std::true_type
{
};

// Everything is settled at compile time, so a changed wrapper shows as a build error of this test
// rather than a failed run.
TEST(RkSignalCenter, FortyThreeWrappers)
{
    // Taking each address without a cast requires the wrapper to exist, be accessible and have one
    // overload. Removing, renaming or overloading one stops the build here.
    const auto wrappers = std::make_tuple(
        &RkSignalCenter::emitSignalAppAboutToStart, &RkSignalCenter::emitSignalMediaLoaded,
        &RkSignalCenter::emitSignalCalibrationCreated, &RkSignalCenter::emitSignalCalibrationChanged,
        &RkSignalCenter::emitSignalAfterCalibrationChanged, &RkSignalCenter::emitSignalCalibrationCurrent,
        &RkSignalCenter::emitSignalCalibrationRemoved, &RkSignalCenter::emitSignalCalibrationRenamed,
        &RkSignalCenter::emitSignalObjectShowValue, &RkSignalCenter::emitSignalObjectCreated,
        &RkSignalCenter::emitSignalObjectRemoved, &RkSignalCenter::emitSignalObjectBeforeRemove,
        &RkSignalCenter::emitSignalObjectChanged, &RkSignalCenter::emitSignalGetLoadExtensions,
        &RkSignalCenter::emitSignalGetSaveExtensions, &RkSignalCenter::emitSignalGetExportExtensions,
        &RkSignalCenter::emitSignalMediaLoadRequest, &RkSignalCenter::emitSignalGetVideoRecordExtensions,
        &RkSignalCenter::emitSignalVideoWriterRequest, &RkSignalCenter::emitSignalMediaGetImage,
        &RkSignalCenter::emitSignalMediaGetMediaGsObject, &RkSignalCenter::emitSignalNewMediaReady,
        &RkSignalCenter::emitSignalMediaSaveRequest, &RkSignalCenter::emitSignalMediaExportRequest,
        &RkSignalCenter::emitSignalMediaCreateRequest, &RkSignalCenter::emitSignalMetadataAboutToSave,
        &RkSignalCenter::emitSignalMetadataAboutToLoad, &RkSignalCenter::emitSignalPlayoutStarted,
        &RkSignalCenter::emitSignalFrameChanged, &RkSignalCenter::emitSignalFrameReadyPlayout,
        &RkSignalCenter::emitSignalFrameReadyStop, &RkSignalCenter::emitSignalProcessedFrameReady,
        &RkSignalCenter::emitSignalFrameArrived, &RkSignalCenter::emitSignalFilterInserted,
        &RkSignalCenter::emitSignalFilterRemoved, &RkSignalCenter::emitSignalFilterMoved,
        &RkSignalCenter::emitSignalPluginsLoaded, &RkSignalCenter::emitSignalPreviewSettingsChanged,
        &RkSignalCenter::emitSignalCurrentView, &RkSignalCenter::emitSignalExclusiveCameraAccess,
        &RkSignalCenter::emitSignalAppAboutToClose, &RkSignalCenter::emitSignalCurentResChangedByCamera,
        &RkSignalCenter::emitSignalNewIndividualFileName);
    // 45 signals less the two without a wrapper give 43. The number counts the list above, so a
    // new wrapper has to be added to the list and to this count by hand.
    static_assert(std::tuple_size<decltype(wrappers)>::value == 43, "one wrapper per signal but two");
    static_assert(!HasObjectShowWrapper<RkSignalCenter>::value, "signalObjectShow has no wrapper");
    static_assert(!HasObjectColorWrapper<RkSignalCenter>::value, "signalObjectColorChanged has no wrapper");
    // The five-argument save request and the four-argument export request.
    static_assert(std::is_same<decltype(&RkSignalCenter::emitSignalMediaSaveRequest),
                               void (RkSignalCenter::*)(const QString&, bool&, RkAppStatus&,
                                                        RkMediaInfo::MediaFormatQuality, bool)>::value,
                  "save wrapper takes five arguments");
    // Compares the whole member function type, including the void return and the references.
    // Default arguments are not part of that type, so giving the wrapper some would not show here.
    static_assert(std::is_same<decltype(&RkSignalCenter::emitSignalMediaExportRequest),
                               void (RkSignalCenter::*)(const QString&, bool&, RkAppStatus&,
                                                        RkMediaInfo::MediaFormatQuality)>::value,
                  "export wrapper takes four arguments");
    // Nothing is left to check at run time; reaching this point records the success.
    SUCCEED();
}

} // namespace

#include "test_rksignalcenter.moc"
