// What this part of the kernel completes in the registry and the file layer: objects and filters
// rebuilt from XML through their manipulators, and files saved with the kernel's own packet.
#include "irkkernelimage.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmetadata.h"
#include "rksignalcenter.h"
#include "scenetestenv.h"

#include <QDomDocument>
#include <QUndoStack>

#include <memory>

namespace scenetest {
namespace {

// Fixture for kernel round trips: its helper writes an object element the way a stored packet
// holds it, and the tests read such elements or whole packets back and compare registry, pipe and
// manipulators with what went in.
class KernelSeamTest : public SceneTest
{
protected:
    // An object element of the type, written by its descriptor.
    QDomElement storedObject(int type, int index, const std::function<void(RkParamKeyframeVector&)>& fill)
    {
        // The descriptor supplies both the empty value vector and the matching keyframe types, so
        // fill has to set values by name through the same descriptor and must not add or reorder
        // entries.
        const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(type);
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        fill(values);
        RkKernelObjectData object(values, descriptor->getKeyframeTypes(), 0);
        QDomElement element = document.createElement(QStringLiteral("Object"));
        // The index goes into the element along with the values, and it is what a rebuilt object
        // is later looked up by.
        descriptor->createXMLFromObjectData(index, &object, document, element, nullptr);
        return element;
    }

    // Owner document of the elements storedObject returns. As a member it lasts for the whole test
    // body, so they keep their document while the kernel reads them.
    QDomDocument document;
};

// Sends one object and one filter from XML into the kernel and checks both ends: the registry or
// pipe that holds the data, and the manipulator that has to build the visible item or filter gui
// for it.
TEST_F(KernelSeamTest, StoredObjectsAndFiltersAreRebuiltByTheirManipulators)
{
    const RkKernelObjectDataDescr* objects = RkKernelData::getInstance()->getDataDescriptor(kTestObjectType);
    // Index 4 is not the 0 a first created object gets, so finding object 4 below shows that the
    // index was read from the element and not handed out anew.
    const QDomElement object = storedObject(kTestObjectType, 4, [objects](RkParamKeyframeVector& values) {
        objects->setValue(values, QStringLiteral("vis"), true);
        objects->setValue(values, QStringLiteral("col"), QColor(Qt::red));
        objects->setValue(values, QStringLiteral("dispv"), QString());
        objects->setValue(values, QStringLiteral("pos"), QPoint(33, 44));
        objects->setValue(values, QStringLiteral("hid"), false);
        objects->setValue(values, QStringLiteral("length"), 5.0);
    });
    RkKernelData::getInstance()->createObjectDataFromXML(kTestObjectType, object, nullptr);
    ASSERT_NE(RkKernelData::getInstance()->getObject(kTestObjectType, 4), nullptr);
    // Has to stop the test on null, because the next check dereferences the item.
    ASSERT_NE(manipulator->getGsObject(4), nullptr);
    EXPECT_EQ(manipulator->getGsObject(4)->pos(), QPointF(33, 44));

    const RkKernelObjectDataDescr* filters = RkKernelData::getInstance()->getDataDescriptor(kTestFilterType);
    const QDomElement filter = storedObject(kTestFilterType, 2, [filters](RkParamKeyframeVector& values) {
        filters->setValue(values, QStringLiteral("on"), true);
        filters->setValue(values, QStringLiteral("level"), 3.0);
    });
    RkKernelData::getInstance()->createObjectDataFromXML(kTestFilterType, filter, nullptr);
    const RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    ASSERT_EQ(pipe->getFilterCount(), 1);
    // Position and index are separate numbers: the only filter sits at position 0 of the pipe but
    // keeps its stored index 2.
    EXPECT_EQ(pipe->getFilter(0)->getFilterIndex(), 2);
    EXPECT_NE(registeredFilterManipulator()->getFilterGui(2), nullptr);

    // A type nobody manages is left alone.
    RkKernelData::getInstance()->createObjectDataFromXML(31337, object, nullptr);
    // The element was the same well-formed one as above, so only the type number sets that call
    // apart. The pipe still holds the one filter from before.
    EXPECT_EQ(pipe->getFilterCount(), 1);
}

// The saved image is a plain bitmap unrelated to the kernel image, so an object found in the file
// can only have come from the kernel's registry.
TEST_F(KernelSeamTest, SavingWithoutDescriptionWritesTheKernelsPacketWithItsObjects)
{
    manipulator->createObject(QStringLiteral("a"), QPointF(5, 6), Qt::red);
    RkImage image(32, 24, 3, RkImage::Depth8);
    image.fillColor(1, 2, 3);
    const QString path = tempPath() + QStringLiteral("/own-packet.png");
    // The null last argument is the case under test: no description is passed, and the saver has
    // to make the packet itself.
    ASSERT_TRUE(RkImageTools::getInstance()->saveImageFile(&image, path, RkMediaInfo::QualityDefault, nullptr));

    RkMediaInfo info;
    QDomDocument packet;
    RkAppStatus status;
    std::unique_ptr<RkImage> read(RkImageTools::getInstance()->loadImageFile(path, info, packet, status));
    ASSERT_TRUE(read);
    const QDomElement custom = RkMetadata::getCustomDataElement(packet, false);
    const QDomElement objects = custom.firstChildElement(QStringLiteral("rKMD:Objects"));
    ASSERT_FALSE(objects.isNull());
    bool found = false;
    // Objects are grouped in family elements that carry their type as an attribute. Other types
    // may have families too, so the loop picks out the test type and expects exactly one object in
    // it.
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        if (family.attribute(QStringLiteral("Type")) == QString::number(kTestObjectType))
            found = family.elementsByTagName(QStringLiteral("Object")).size() == 1;
    }
    EXPECT_TRUE(found);
}

TEST_F(KernelSeamTest, CodedPacketPutsFiltersLastInPipeOrder)
{
    manipulator->createObject(QStringLiteral("a"), QPointF(5, 6), Qt::red);
    TestFilterManipulator* filters = registeredFilterManipulator();
    // Both filters go in at position 0, so the second pushes the first back. Creation order and
    // pipe order then differ, and the check below can tell which one the packet follows.
    ASSERT_TRUE(filters->createFilter(0));
    ASSERT_TRUE(filters->createFilter(0));
    // The pipe now holds filter 2 before filter 1.
    QDomDocument packet;
    QDomElement custom;
    ASSERT_TRUE(RkMetadata::getXMPDocumentFromString(RkImageTools::getInstance()->codeMetadata(false), packet, custom)
                    .isOk());
    // Each family becomes "type/index" of its first object, in document order. The expected list
    // is the object's family with index 0 somewhere before the end, then one family for each
    // filter, index 2 ahead of index 1.
    QStringList families;
    const QDomElement objects = custom.firstChildElement(QStringLiteral("rKMD:Objects"));
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        const QDomElement first = family.firstChildElement(QStringLiteral("Object"));
        families << family.attribute(QStringLiteral("Type")) + QLatin1Char('/') + first.attribute(QStringLiteral("index"));
    }
    const QString filterType = QString::number(kTestFilterType);
    // One object family and two filter families are the least there can be. Stopping here also
    // keeps the start position in the next line from going negative.
    ASSERT_GE(families.size(), 3);
    EXPECT_EQ(families.mid(families.size() - 2), (QStringList{filterType + "/2", filterType + "/1"}));
    EXPECT_TRUE(families.contains(QString::number(kTestObjectType) + "/0"));
    EXPECT_TRUE(RkImageTools::getInstance()->areFiltersInMetadata(custom));

    // Leaving the objects out also leaves them out of the packet.
    QDomDocument bare;
    QDomElement bareCustom;
    RkKernelData::getInstance()->setMediaInfo(RkMediaInfo());
    RkMetadata::getXMPDocumentFromString(RkImageTools::getInstance()->codeMetadata(true), bare, bareCustom);
    EXPECT_TRUE(bareCustom.firstChildElement(QStringLiteral("rKMD:Objects")).isNull());
    EXPECT_FALSE(RkImageTools::getInstance()->areFiltersInMetadata(bareCustom));
}

TEST_F(KernelSeamTest, NewMediumFromAnImage)
{
    manipulator->createObject(QStringLiteral("gone"), QPointF(5, 6), Qt::red);
    QStringList order;
    auto* center = RkSignalCenter::getInstance();
    // The lambdas hold references to local variables and the signal center outlives the test, so
    // both connections must be cut before the test returns.
    const auto ready = QObject::connect(center, &RkSignalCenter::signalNewMediaReady,
                                        [&](const RkMediaInfo&, bool&) { order << QStringLiteral("new media"); });
    const auto loaded = QObject::connect(center, &RkSignalCenter::signalMediaLoaded,
                                         [&] { order << QStringLiteral("loaded"); });
    auto* image = new RkImage(80, 60, 3, RkImage::Depth8);
    image->fillColor(9, 9, 9);
    // The image is allocated with new and handed over here; the test does not delete it
    // afterwards.
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0.5, 0.25), 2.2, QStringLiteral("stack"));
    QObject::disconnect(ready);
    QObject::disconnect(loaded);

    // Comparing the whole list checks the order and also that each signal came exactly once.
    EXPECT_EQ(order, (QStringList{QStringLiteral("new media"), QStringLiteral("loaded")}));
    RkKernelData* kernel = RkKernelData::getInstance();
    EXPECT_EQ(kernel->getImage()->getSize(), QSize(80, 60));
    // The object made at the start belonged to the previous medium and must be gone, and further
    // down the undo stack must be empty, so that no step can reach back into that medium.
    EXPECT_EQ(kernel->getObjectsOfType(kTestObjectType).size(), 0);
    EXPECT_EQ(kernel->getMediaInfo().getParameter(RkMediaInfo::ParamName).toString(), QStringLiteral("stack"));
    EXPECT_TRUE(kernel->getMediaInfo().isCalibrated());
    EXPECT_EQ(stack->count(), 0);
}

} // namespace
} // namespace scenetest
