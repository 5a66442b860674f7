// The kernel data registry: type registration, object lookups, clearing, calibration and image.
#include "kernelfixtures.h"
#include "kerneltestenv.h"
#include "rkkernelimage.h"
#include "rkkernelobjectdatadescr.h"
#include "rkshowncalibration.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QPointer>

namespace {

using namespace kerneltest;

// The tests work on the one kernel instance. As a type number can be registered only once, each
// test uses numbers that no other test here registers.
class RkKernelDataTest : public KernelTest
{
};

// The same number gives the same pointer, which lets a test compare what the registry returns with
// a second call. The pointers serve as identities for the registry to store and hand back.
RkGsManipulator* gs(int n)
{
    return fakeManipulator<RkGsManipulator>(n);
}

RkFilterManipulator* fm(int n)
{
    // The shift keeps the numbers apart from those used with gs, so gs(1) and fm(1) ask for
    // different slots.
    return fakeManipulator<RkFilterManipulator>(n + 32);
}

TEST_F(RkKernelDataTest, TypeIsRegisteredOnce)
{
    EXPECT_TRUE(kernel()->registerObjectType(gs(1), 7));
    EXPECT_FALSE(kernel()->registerObjectType(gs(2), 7));
    // Objects and filters share one range of type numbers: a type taken by either kind is closed
    // to both, and the failed attempt leaves the filter lookup at null.
    EXPECT_FALSE(kernel()->registerFilterType(fm(1), 7));
    EXPECT_EQ(kernel()->getGsManipulator(7), gs(1));
    EXPECT_EQ(kernel()->getFilterManipulator(7), nullptr);

    EXPECT_TRUE(kernel()->registerFilterType(fm(1), 1007));
    EXPECT_FALSE(kernel()->registerObjectType(gs(1), 1007));
    EXPECT_FALSE(kernel()->registerObjectType(nullptr, 1008));
    EXPECT_FALSE(kernel()->registerFilterType(nullptr, 1008));
    // A refused null manipulator leaves the type unregistered, so its lookup gives the null map.
    EXPECT_TRUE(RkKernelData::isNullMap(kernel()->getObjectsOfType(1008)));
    EXPECT_FALSE(RkKernelData::isNullMap(kernel()->getObjectsOfType(1007)));

    // Registered descriptors must outlive the registry.
    static RkKernelObjectDataDescr descriptor(1007, 5);
    EXPECT_TRUE(kernel()->registerDataDescriptor(&descriptor, 1007));
    EXPECT_FALSE(kernel()->registerDataDescriptor(&descriptor, 1007));
    EXPECT_EQ(kernel()->getDataDescriptor(1007), &descriptor);
    EXPECT_EQ(kernel()->getDataDescriptor(1009), nullptr);
}

TEST_F(RkKernelDataTest, UnregisteredTypeLookups)
{
    const RkKernelData::ObjectMap& map = kernel()->getObjectsOfType(99);
    EXPECT_TRUE(RkKernelData::isNullMap(map));
    // The null map is not empty: it holds the single key -1 with a null object. Code that wants to
    // know whether a type is registered has to ask isNullMap, not isEmpty.
    EXPECT_EQ(map.keys(), QList<int>({-1}));
    EXPECT_EQ(map.value(-1), nullptr);
    EXPECT_EQ(kernel()->getObject(99, 0), nullptr);
    EXPECT_EQ(kernel()->getGsManipulator(99), nullptr);
}

// Two plain objects and one filter object are put under two types. The first clearing has to
// delete the plain ones only, the second the rest, and the count of living objects shows both.
TEST_F(RkKernelDataTest, ClearObjectsKeepsFilterObjectsWhenAsked)
{
    ASSERT_TRUE(kernel()->registerObjectType(gs(3), 1100));
    ASSERT_TRUE(kernel()->registerFilterType(fm(3), 1101));
    // Measured as a starting value, so that the later checks do not depend on objects that exist
    // already.
    const int before = CountedObject::alive();
    kernel()->getObjectsOfType(1100).insert(0, new CountedObject(1100));
    kernel()->getObjectsOfType(1100).insert(4, new CountedObject(1100));
    auto* filterObject = new CountedObject(1101);
    kernel()->getObjectsOfType(1101).insert(2, filterObject);
    ASSERT_NE(kernel()->getObject(1100, 4), nullptr);

    // Deriving from RkKernelCommand gives the test access to setCurrentView.
    struct SetView : RkKernelCommand
    {
        void set() { setCurrentView(1100, 4); }
    } setter;
    setter.set();

    kernel()->clearObjects(false);
    // Three objects were added and two deleted, which leaves the filter object, still reachable at
    // index 2.
    EXPECT_EQ(CountedObject::alive(), before + 1);
    EXPECT_TRUE(kernel()->getObjectsOfType(1100).isEmpty());
    // Clearing empties the map but keeps the registration, so the type can take new objects at
    // once.
    EXPECT_FALSE(RkKernelData::isNullMap(kernel()->getObjectsOfType(1100)));
    EXPECT_EQ(kernel()->getObject(1101, 2), filterObject);
    int type = 0;
    int index = 0;
    kernel()->getCurrentView(type, index);
    // The view pointed at object 4 of type 1100, which is gone, so type and index both go back to
    // -1.
    EXPECT_EQ(type, -1);
    EXPECT_EQ(index, -1);

    kernel()->clearObjects(true);
    EXPECT_EQ(CountedObject::alive(), before);
    EXPECT_EQ(kernel()->getObject(1101, 2), nullptr);
}

// One object is stored under two types to show which entry a search by pointer finds. Type 1205 is
// registered and filled first, yet 1203 is the lower number and has to win.
TEST_F(RkKernelDataTest, LookupsByObjectSearchTypesInAscendingOrder)
{
    ASSERT_TRUE(kernel()->registerObjectType(gs(5), 1205));
    ASSERT_TRUE(kernel()->registerObjectType(gs(6), 1203));
    ASSERT_TRUE(kernel()->registerFilterType(fm(6), 1204));
    // Lives on the stack, so the maps that hold it must be emptied before the test ends;
    // clearObjects would otherwise delete an object that did not come from new.
    CountedObject shared(1203);
    kernel()->getObjectsOfType(1205).insert(9, &shared);
    kernel()->getObjectsOfType(1203).insert(2, &shared);
    // Index 2 belongs to type 1203; a search in order of registration would have given 9.
    EXPECT_EQ(kernel()->getObjectIdx(&shared), 2);
    EXPECT_EQ(kernel()->getGsManipulator(&shared), gs(6));
    EXPECT_EQ(kernel()->getFilterManipulator(&shared), nullptr);

    CountedObject filter(1204);
    kernel()->getObjectsOfType(1204).insert(1, &filter);
    EXPECT_EQ(kernel()->getFilterManipulator(&filter), fm(6));
    // The object is found under a filter type, so the lookup for the other kind of manipulator
    // gives null.
    EXPECT_EQ(kernel()->getGsManipulator(&filter), nullptr);

    CountedObject stray(1203);
    EXPECT_EQ(kernel()->getObjectIdx(&stray), -1);
    EXPECT_EQ(kernel()->getGsManipulator(&stray), nullptr);
    // A null pointer is answered like an unknown object, with -1.
    EXPECT_EQ(kernel()->getObjectIdx(nullptr), -1);

    // Not owned by the registry here.
    kernel()->getObjectsOfType(1205).clear();
    kernel()->getObjectsOfType(1203).clear();
    kernel()->getObjectsOfType(1204).clear();
}

TEST_F(RkKernelDataTest, ManipulatorListedOnceInTypeOrder)
{
    ASSERT_TRUE(kernel()->registerObjectType(gs(10), 3));
    ASSERT_TRUE(kernel()->registerObjectType(gs(11), 4));
    // The second type for gs(10) must not add a second entry, nor move it behind gs(11), whose
    // type 4 lies between 3 and 5.
    ASSERT_TRUE(kernel()->registerObjectType(gs(10), 5));
    ASSERT_TRUE(kernel()->registerFilterType(fm(10), 1301));
    ASSERT_TRUE(kernel()->registerFilterType(fm(10), 1302));
    const std::list<RkGsManipulator*> list = kernel()->getGsManipulatorList();
    // Counts single pointers instead of the list's size, so other registered manipulators do not
    // matter.
    EXPECT_EQ(std::count(list.begin(), list.end(), gs(10)), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), gs(11)), 1);
    // gs(10) comes first: its first type is 3.
    const auto first = std::find(list.begin(), list.end(), gs(10));
    const auto second = std::find(list.begin(), list.end(), gs(11));
    // List iterators cannot be compared by order, so the distance from the start is used.
    EXPECT_LT(std::distance(list.begin(), first), std::distance(list.begin(), second));
    const std::list<RkFilterManipulator*> filters = kernel()->getFilterManipulatorList();
    EXPECT_EQ(std::count(filters.begin(), filters.end(), fm(10)), 1);
}

TEST_F(RkKernelDataTest, CurrentCalibration)
{
    QString name = QStringLiteral("untouched");
    // With no current calibration the name passed in is left alone and the result is in pixels
    // with a width of 0. A caller that reuses a string therefore keeps its old text.
    const RkCalibData none = kernel()->getCurrentCalibData(name);
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(none.frameWidth, 0.0);
    EXPECT_EQ(none.unit, "pix");
    EXPECT_EQ(none.secondValue, 0.0);

    // The calibration map and the current name are changed through RkKernelCommand. The name is
    // the key into the map, so both have to be set for the lookup to succeed.
    struct Setup : RkKernelCommand
    {
        void set()
        {
            calibrations().insert(QStringLiteral("x10"), RkCalibData(880.0, QStringLiteral("um"), 0));
            currentCalibrationName() = QStringLiteral("x10");
        }
    } setup;
    setup.set();
    const RkCalibData current = kernel()->getCurrentCalibData(name);
    EXPECT_EQ(name, "x10");
    EXPECT_EQ(current.frameWidth, 880.0);
    EXPECT_EQ(current.unit, "um");
}

TEST_F(RkKernelDataTest, SetImageTakesOwnership)
{
    iRKKernelImage* original = kernel()->getImage();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->isNull());

    // QPointer turns null when its object is deleted, which lets the test see when the registry
    // frees the image.
    QPointer<iRKKernelImage> first = new RKKernelImage(40, 30, 3, RkImage::Depth8);
    kernel()->setImage(first);
    // Setting the same image twice must not delete it, although replacing an image normally frees
    // the one before.
    kernel()->setImage(first);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(kernel()->getImage(), first.data());

    // A different image frees the old one and leaves the registry with an empty image, as at the
    // start.
    kernel()->setImage(new RKKernelImage);
    EXPECT_TRUE(first.isNull());
}

TEST_F(RkKernelDataTest, CurrentImageSizePrefersTheImage)
{
    RkMediaInfo info;
    info.setParameter(RkMediaInfo::ParamSize, QSize(640, 480));
    kernel()->setMediaInfo(info);
    kernel()->setImage(new RKKernelImage(40, 30, 3, RkImage::Depth8));
    // The new image has dimensions but still counts as null until initialize is called, so the
    // size comes from the medium.
    EXPECT_EQ(kernel()->getCurrentImageSize(), QSize(640, 480));
    kernel()->getImage()->initialize(Qt::black, false);
    EXPECT_EQ(kernel()->getCurrentImageSize(), QSize(40, 30));
    kernel()->setImage(new RKKernelImage);
}

TEST_F(RkKernelDataTest, LiveFramesShownMeasureWithTheirOwnCalibrationUntilANewImage)
{
    RkMediaInfo captured;
    captured.setUmPerPixel(2.6, 2.6);
    kernel()->setMediaInfo(captured);
    EXPECT_FALSE(RkShownCalibration::showsLiveFrames());
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(665, 0).width(), 1729.0);

    RkShownCalibration::setLiveUmPerPixel(QSizeF(0.325, 0.325));
    EXPECT_TRUE(RkShownCalibration::showsLiveFrames());
    EXPECT_DOUBLE_EQ(RkShownCalibration::umForPixels(665, 0).width(), 216.125);
    EXPECT_TRUE(RkShownCalibration::isCalibrated());
    // The medium keeps its own; a change of its description leaves the frames shown.
    EXPECT_EQ(kernel()->getMediaInfo().getParameter(RkMediaInfo::ParamUmPerPix).toSizeF(), QSizeF(2.6, 2.6));
    kernel()->setMediaInfo(captured);
    EXPECT_TRUE(RkShownCalibration::showsLiveFrames());

    // Uncalibrated live frames are not measured with the medium's calibration.
    RkShownCalibration::setLiveUmPerPixel(QSizeF(0, 0));
    EXPECT_FALSE(RkShownCalibration::isCalibrated());

    // A new picture is the medium's again.
    kernel()->setImage(new RKKernelImage(8, 8, 3, RkImage::Depth8));
    EXPECT_FALSE(RkShownCalibration::showsLiveFrames());
    EXPECT_TRUE(RkShownCalibration::isCalibrated());
    // With live frames gone the answer depends on the medium alone, and an empty description has
    // no scale.
    kernel()->setMediaInfo(RkMediaInfo());
    EXPECT_FALSE(RkShownCalibration::isCalibrated());
}

TEST_F(RkKernelDataTest, ObjectXmlNeedsADescriptor)
{
    // Static, because the registry keeps the pointer after the test has ended.
    static RkKernelObjectDataDescr descriptor(1400, 5);
    ASSERT_TRUE(descriptor.addDefaultParamsDescr());
    ASSERT_TRUE(kernel()->registerDataDescriptor(&descriptor, 1400));
    CountedObject described(1400, 5);
    // Type 1401 has no descriptor. Its element has to stay as it was created, without even the
    // index attribute.
    CountedObject undescribed(1401, 5);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Object"));
    kernel()->createXMLFromObjectData(3, &described, document, element, nullptr);
    EXPECT_EQ(element.attribute(QStringLiteral("index")), "3");
    EXPECT_TRUE(element.hasChildNodes());

    QDomElement empty = document.createElement(QStringLiteral("Object"));
    kernel()->createXMLFromObjectData(3, &undescribed, document, empty, nullptr);
    EXPECT_FALSE(empty.hasAttributes());
    EXPECT_FALSE(empty.hasChildNodes());
}

TEST_F(RkKernelDataTest, SmallStateDefaults)
{
    EXPECT_TRUE(kernel()->isSavedState());
    EXPECT_EQ(kernel()->getCurrentFrame(), 0u);
    EXPECT_FALSE(kernel()->isSegmentedPreview());
    EXPECT_FALSE(kernel()->isOverlayPreview());
    // Compared as QColor, since Qt::red alone is a global colour constant.
    EXPECT_EQ(kernel()->getOverlayColor(), QColor(Qt::red));
    EXPECT_TRUE(kernel()->isMaskVisible());
    EXPECT_FALSE(kernel()->isMaskAnimated());
    EXPECT_FALSE(kernel()->isMaskInverted());
    EXPECT_NE(kernel()->getImageFilterPipe(), nullptr);

    EXPECT_FALSE(kernel()->getSettingsState(RkKernelData::FlagExclusiveCapture));
    kernel()->setSettingsFlag(RkKernelData::FlagExclusiveCapture, true);
    EXPECT_TRUE(kernel()->getSettingsState(RkKernelData::FlagExclusiveCapture));
    // Puts the flag back to the value the test found.
    kernel()->setSettingsFlag(RkKernelData::FlagExclusiveCapture, false);
    EXPECT_FALSE(kernel()->getSettingsState(RkKernelData::FlagExclusiveCapture));
}

// The pipe's threads post to the application object; a test program that never stops them by
// hand must not have them posting while the application goes.
TEST(RkKernelDataShutdownTest, PipeThreadsEndWithTheApplication)
{
    // In this style the child starts the test program afresh instead of only forking. A plain fork
    // carries over just the calling thread, so the pipe's threads would be missing in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the pipe ran before the application object was destroyed and
    // had stopped afterwards; a pipe that never started also counts as a failure. _Exit leaves at
    // once, without running static destructors or exit handlers.
    EXPECT_EXIT(
        {
            const RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
            const bool ranBefore = pipe->isRunning();
            qApp->~QCoreApplication(); // the child never returns to main's own destruction
            // Nor to the environment's tear-down: the child's own temporary folder goes here.
            QDir(kerneltest::tempPath()).removeRecursively();
            std::_Exit(ranBefore && !pipe->isRunning() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
