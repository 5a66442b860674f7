// The image tools' media requests: extensions, loading, reading for a caller, saving, exporting,
// and the round trip of objects, filters and calibration through a file.
#include "irkkernelimage.h"
#include "rkappsettings.h"
#include "rkcalibrationcommands.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmetadata.h"
#include "rksignalcenter.h"
#include "scenetestenv.h"
#include "statusrecorder.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

namespace scenetest {
namespace {

// QRect's right() and bottom() are the last pixels inside, here 59 and 39, so the loops that draw
// the square run to them with <= and cover 20 x 10 pixels.
const QRect kSquare(40, 30, 20, 10);

// Drives the image tools through the signal center, as the rest of the program does, instead of
// calling their slots. The signal center and the kernel data are singletons, so whatever a test
// connects has to be taken off again.
class MediaRequestTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        tools = RkImageTools::getInstance();
        center = RkSignalCenter::getInstance();
    }

    void TearDown() override
    {
        // The connected lambdas hold references to locals of the test body, which are gone by now.
        // They are cut before the base class tears the scene down, so a signal sent from there
        // cannot reach them.
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        SceneTest::TearDown();
    }

    // A PNG of 400 x 300 pixels, blue with a white square.
    QString writePng(const QString& name, QSize size = QSize(400, 300))
    {
        QImage image(size, QImage::Format_RGB888);
        image.fill(QColor(0, 0, 255));
        for (int y = kSquare.top(); y <= kSquare.bottom(); ++y)
            for (int x = kSquare.left(); x <= kSquare.right(); ++x)
                image.setPixelColor(x, y, Qt::white);
        const QString path = tempPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Tells whether somebody took the request, not whether the load worked. A broken picture gives
    // true with an error in status, a foreign extension gives false with status untouched, so
    // tests look at both.
    bool load(const QString& path, RkAppStatus& status)
    {
        bool handled = false;
        center->emitSignalMediaLoadRequest(path, true, handled, status);
        return handled;
    }

    // As with load(), true means that the request was taken; a failed write shows in status alone.
    bool exportTo(const QString& path, RkAppStatus& status)
    {
        bool handled = false;
        center->emitSignalMediaExportRequest(path, handled, status, RkMediaInfo::QualityDefault);
        return handled;
    }

    // The calibration that subsystem 4 adds to every packet in the program.
    void addCalibrationOnSave(const QString& name, const QString& unit, const QString& value)
    {
        // The texts are captured by value because the signal comes during a later export, when the
        // parameters of this function no longer exist. The connection is kept in the list so that
        // it can be cut.
        connections << QObject::connect(center, &RkSignalCenter::signalMetadataAboutToSave,
                                        [=](QDomDocument& document, QDomElement& custom) {
                                            for (const auto& [tag, text] : {std::pair{QStringLiteral("Calibration"), name},
                                                                            {QStringLiteral("Unit"), unit},
                                                                            {QStringLiteral("CalibFrW"), value}}) {
                                                QDomElement child = document.createElement(tag);
                                                child.appendChild(document.createTextNode(text));
                                                custom.appendChild(child);
                                            }
                                        });
    }

    // The texts of the undo steps, oldest first. Tests use them to see which commands were pushed
    // and in which order.
    QStringList stackTexts() const
    {
        QStringList texts;
        for (int i = 0; i < stack->count(); ++i)
            texts << stack->text(i);
        return texts;
    }

    static int objectCount(int type) { return RkKernelData::getInstance()->getObjectsOfType(type).size(); }

    RkImageTools* tools = nullptr;
    RkSignalCenter* center = nullptr;
    // Connections made by the test or its helpers, cut in TearDown.
    QList<QMetaObject::Connection> connections;
};

TEST_F(MediaRequestTest, ExtensionListsJoinWhatOthersOffer)
{
    // The map arrives with an entry of another provider. The image tools have to append to it and
    // not replace it: 1 + 26 = 27 entries, with "avi" still in front.
    QMap<QString, QStringList> load{{QStringLiteral("Images"), {QStringLiteral("avi")}}};
    center->emitSignalGetLoadExtensions(load);
    ASSERT_EQ(load.value(QStringLiteral("Images")).size(), 27);
    EXPECT_EQ(load.value(QStringLiteral("Images")).first(), QStringLiteral("avi"));
    EXPECT_EQ(load.value(QStringLiteral("Images")).at(1), QStringLiteral("jpg"));
    EXPECT_EQ(load.value(QStringLiteral("Images")).last(), QStringLiteral("targa"));

    QMap<QString, QStringList> save;
    center->emitSignalGetSaveExtensions(save);
    EXPECT_EQ(save.value(QStringLiteral("Images")),
              (QStringList{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png")}));

    QMap<QString, QStringList> exported;
    center->emitSignalGetExportExtensions(exported);
    // Export offers 26 extensions, far more than the four for saving, because the two requests
    // accept different sets of names.
    EXPECT_EQ(exported.value(QStringLiteral("Images")).size(), 26);
}

TEST_F(MediaRequestTest, OnlyLoadExtensionsAreLoadedInAnyLetterCase)
{
    RkAppStatus status;
    // A gif is not among the load extensions, so the request stays open for another handler and no
    // error is set. The file does not even exist, which shows that the name alone decides.
    EXPECT_FALSE(load(tempPath() + QStringLiteral("/animation.gif"), status));
    EXPECT_TRUE(status.isOk());

    const QString path = writePng(QStringLiteral("PICTURE.PNG"));
    QStringList order;
    // Both signals write into one list, which proves their order: listeners hear of the new media
    // before they are told that it is loaded.
    connections << QObject::connect(center, &RkSignalCenter::signalNewMediaReady,
                                    [&](const RkMediaInfo&, bool&) { order << QStringLiteral("new media"); });
    connections << QObject::connect(center, &RkSignalCenter::signalMediaLoaded,
                                    [&] { order << QStringLiteral("loaded"); });
    EXPECT_TRUE(load(path, status));
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(order, (QStringList{QStringLiteral("new media"), QStringLiteral("loaded")}));
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    EXPECT_EQ(image->getSize(), QSize(400, 300));
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString(),
              QFileInfo(path).absoluteFilePath());
}

TEST_F(MediaRequestTest, LoadRequestsDuringTheLoadedSignalAreIgnored)
{
    const QString first = writePng(QStringLiteral("first.png"));
    const QString second = writePng(QStringLiteral("second.png"), QSize(64, 48));
    // Starts as true so that the final false proves two things: the lambda ran, and the nested
    // request was turned down.
    bool nestedHandled = true;
    connections << QObject::connect(center, &RkSignalCenter::signalMediaLoaded, [&] {
        nestedHandled = false;
        RkAppStatus status;
        center->emitSignalMediaLoadRequest(second, true, nestedHandled, status);
    });
    RkAppStatus status;
    EXPECT_TRUE(load(first, status));
    EXPECT_FALSE(nestedHandled);
    // The second picture is 64 x 48, so the size tells which of the two files the kernel holds.
    EXPECT_EQ(RkKernelData::getInstance()->getImage()->getSize(), QSize(400, 300));
}

// The extension is a supported one, so the request is taken although decoding fails. The object
// and the image from before must survive, which means that the scene may be cleared only after the
// file has been decoded.
TEST_F(MediaRequestTest, UnreadableFileIsHandledWithTheLoadersStatusAndChangesNothing)
{
    manipulator->createObject(QStringLiteral("kept"), QPointF(10, 10), Qt::red);
    const QString path = tempPath() + QStringLiteral("/broken.png");
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk; without it the loader could find an empty file.
    broken.close();

    RkAppStatus status;
    EXPECT_TRUE(load(path, status));
    EXPECT_TRUE(status.isError());
    EXPECT_EQ(objectCount(kTestObjectType), 1);
    EXPECT_EQ(RkKernelData::getInstance()->getImage()->getSize(), QSize(kViewWidth, kViewHeight));
}

TEST_F(MediaRequestTest, DroppedFileIsLoadedAndPainted)
{
    const QString path = writePng(QStringLiteral("dropped.png"));
    QMimeData data;
    // A text/uri-list ends each of its lines with CR LF, and the URL has to be percent-encoded.
    data.setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n");
    // A drop comes after a drag enter in Qt, so both events are sent in that order with the same
    // data.
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(&data);
    scene->sendEvent(editor, &enter);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    scene->sendEvent(editor, &drop);
    EXPECT_TRUE(drop.isAccepted());

    const QImage painted = paintView();
    // The centre of the square is pixel (49, 34) and has to be white, while (5, 5) lies outside it
    // and shows the blue background.
    EXPECT_EQ(QColor(painted.pixel(kSquare.center())), QColor(Qt::white));
    EXPECT_EQ(QColor(painted.pixel(5, 5)), QColor(0, 0, 255));
}

// Saving and exporting differ for a name they do not support. Both leave the request unhandled,
// but saving also sets an error with code -1, while exporting leaves the status as it was.
TEST_F(MediaRequestTest, SavingToAVideoNameIsLeftToOthers)
{
    bool handled = false;
    RkAppStatus status;
    center->emitSignalMediaSaveRequest(tempPath() + QStringLiteral("/x.avi"), handled, status,
                                       RkMediaInfo::QualityDefault, false);
    EXPECT_FALSE(handled);
    EXPECT_EQ(status.getCategory(), RkAppStatus::Error);
    EXPECT_EQ(status.getCode(), -1);
    EXPECT_EQ(status.getMessage(), QStringLiteral("Image format not supported"));
    EXPECT_TRUE(status.fullStatusMsg().contains(QStringLiteral("RkImageTools::slotMediaSaveRequest")));

    handled = false;
    RkAppStatus exportStatus;
    EXPECT_FALSE(exportTo(tempPath() + QStringLiteral("/x.avi"), exportStatus));
    EXPECT_TRUE(exportStatus.isOk());
}

TEST_F(MediaRequestTest, SnapshotNamesWithoutExtensionAreLeftQuietlyToTheSaver)
{
    // Collects the statuses reported while it lives, so the test can also prove that nothing was
    // announced to the user behind the caller's back.
    StatusRecorder recorder(0);
    bool handled = false;
    RkAppStatus status;
    // The last argument is what differs from the refused video name above: with true, an
    // unsupported name leaves the status without an error.
    center->emitSignalMediaSaveRequest(QStringLiteral("Image"), handled, status, RkMediaInfo::QualityDefault, true);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(status.isOk());
    EXPECT_TRUE(StatusRecorder::statuses().isEmpty());
}

TEST_F(MediaRequestTest, SaveWritesTheImageAndKeepsTheNewDescription)
{
    RkImage square(kViewWidth, kViewHeight, 3, RkImage::Depth8);
    // Three different values, so that channels in the wrong order would show when the file is read
    // back.
    square.fillColor(10, 20, 30);
    pasteIntoKernelImage(&square);
    const QString path = tempPath() + QStringLiteral("/saved.png");
    bool handled = false;
    RkAppStatus status;
    center->emitSignalMediaSaveRequest(path, handled, status, RkMediaInfo::QualityHigh, false);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(status.isOk());
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamFilePath).toString(), path);
    // The description keeps the quality as a number; QualityHigh reads back as 3.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamCompressionQuality).toInt(), 3);

    RkImage* read = nullptr;
    RkAppStatus readStatus;
    // The width 0 asks for the image at its own size. The caller owns the answer and deletes it.
    center->emitSignalMediaGetImage(path, &read, 0, readStatus);
    ASSERT_NE(read, nullptr);
    float r = 0, g = 0, b = 0;
    read->getDataAt(5, 5, r, g, b);
    // getDataAt gives channels from 0 to 1, so they are scaled by 255 first. The tolerance of half
    // a step accepts float rounding but no neighbouring value.
    EXPECT_NEAR(r * 255, 10, 0.5);
    EXPECT_NEAR(b * 255, 30, 0.5);
    delete read;
}

TEST_F(MediaRequestTest, GettingAnImageOfAGivenWidthKeepsTheAspect)
{
    const QString path = writePng(QStringLiteral("wide.png"));
    RkImage* image = nullptr;
    RkAppStatus status;
    center->emitSignalMediaGetImage(path, &image, 100, status);
    ASSERT_NE(image, nullptr);
    // 400 x 300 at a width of 100 gives a height of 300 * 100 / 400 = 75.
    EXPECT_EQ(image->getQSize(), QSize(100, 75));
    delete image;

    // Neither a folder nor an unsupported extension may produce an image. One check after both
    // requests is enough, since the pointer is not reset in between.
    RkImage* none = nullptr;
    center->emitSignalMediaGetImage(tempPath(), &none, 0, status);
    center->emitSignalMediaGetImage(tempPath() + QStringLiteral("/a.gif"), &none, 0, status);
    EXPECT_EQ(none, nullptr);
}

// Export burns the objects into the picture, so they are hidden in the scene afterwards. Each of
// the two gets its own undo step, hence before + 2.
TEST_F(MediaRequestTest, ExportHidesEveryObjectWithOneUndoStepEach)
{
    TestGsObject* a = manipulator->createObject(QStringLiteral("a"), QPointF(20, 20), Qt::red);
    TestGsObject* b = manipulator->createObject(QStringLiteral("b"), QPointF(60, 60), Qt::green);
    const int before = stack->count();
    RkAppStatus status;
    EXPECT_TRUE(exportTo(tempPath() + QStringLiteral("/export.png"), status));
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(stack->count(), before + 2);
    EXPECT_TRUE(a->isAlwaysHidden());
    EXPECT_TRUE(b->isAlwaysHidden());

    stack->undo();
    // One undo brings back one object. The sum leaves open which of them, so the order of the
    // steps may change without breaking the test.
    EXPECT_EQ(int(a->isAlwaysHidden()) + int(b->isAlwaysHidden()), 1);
    stack->undo();
    EXPECT_FALSE(a->isAlwaysHidden());
    EXPECT_FALSE(b->isAlwaysHidden());

    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamCreatorTool).toString(),
              QStringLiteral("Created by: Veltrona KESTRIX ver. %1").arg(RkAppSettings::getProgramVersion()));
    // The export gives the description a document identifier of 32 characters.
    EXPECT_EQ(info.getParameter(RkMediaInfo::ParamDocumentId).toString().size(), 32);
}

TEST_F(MediaRequestTest, FailedExportLeavesTheDescriptionAsBefore)
{
    RkMediaInfo described = RkMediaInfo::createImageInfo(QSize(kViewWidth, kViewHeight), 2.2,
                                                         tempPath() + QStringLiteral("/before.png"));
    described.exportToXMP();
    RkKernelData::getInstance()->setMediaInfo(described);
    // This is a reference to the kernel's own description and would show later changes too. The
    // values to compare are therefore copied out of it before the export starts.
    const RkMediaInfo& current = RkKernelData::getInstance()->getMediaInfo();
    const QVariant pathBefore = current.getParameter(RkMediaInfo::ParamFilePath);
    const QVariant idBefore = current.getParameter(RkMediaInfo::ParamDocumentId);
    const QString packetBefore = current.exportToXMP().toString(1);

    RkAppStatus status;
    // The folder does not exist, so the write fails after the request was taken: handled is true
    // and the error is in status.
    EXPECT_TRUE(exportTo(tempPath() + QStringLiteral("/missing/folder/x.png"), status));
    EXPECT_EQ(status.getMessage(), QStringLiteral("Image format not supported or file save error"));
    EXPECT_TRUE(status.fullStatusMsg().contains(QStringLiteral("RkImageTools::slotMediaExportRequest")));
    const RkMediaInfo& after = RkKernelData::getInstance()->getMediaInfo();
    EXPECT_EQ(after.getParameter(RkMediaInfo::ParamFilePath), pathBefore);
    EXPECT_EQ(after.getParameter(RkMediaInfo::ParamDocumentId), idBefore);
    // The whole packet is compared as text, which also catches a change in a field that the two
    // checks above do not name.
    EXPECT_EQ(after.exportToXMP().toString(1), packetBefore);
}

TEST_F(MediaRequestTest, FailedSaveReportsAndRestores)
{
    const QVariant pathBefore = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath);
    bool handled = false;
    RkAppStatus status;
    center->emitSignalMediaSaveRequest(tempPath() + QStringLiteral("/missing/y.png"), handled, status,
                                       RkMediaInfo::QualityDefault, false);
    EXPECT_TRUE(handled);
    EXPECT_EQ(status.getMessage(), QStringLiteral("File save error"));
    // The system's reason comes with it.
    EXPECT_EQ(status.getFirstCause().getSource(), QStringLiteral("RkImageTools::genericSaver"));
    EXPECT_FALSE(status.getFirstCause().getMessage().isEmpty());
    EXPECT_EQ(RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath), pathBefore);
}

// Writes a scene into a file with exportScene() and reads it back, so that the export and the load
// have to agree on the format of the metadata.
class MediaRoundTripTest : public MediaRequestTest
{
protected:
    // Two objects and one filter exported with the calibration "10x" of 0.5 µm.
    QString exportScene()
    {
        RkImage picture(kViewWidth, kViewHeight, 3, RkImage::Depth8);
        picture.fillColor(0, 0, 255);
        pasteIntoKernelImage(&picture);
        manipulator->createObject(QStringLiteral("a"), QPointF(20, 20), Qt::red);
        manipulator->createObject(QStringLiteral("b"), QPointF(60, 60), Qt::green);
        EXPECT_TRUE(registeredFilterManipulator()->createFilter(0));
        // The panels are keyed by filter index and the map is sorted, so the last key belongs to
        // the newest filter. The tests expect the same index after loading.
        fileFilterIndex = registeredFilterManipulator()->panels().lastKey();
        addCalibrationOnSave(QStringLiteral("10x"), QStringLiteral("µm"), QStringLiteral("0.5"));
        const QString path = tempPath() + QStringLiteral("/roundtrip.png");
        RkAppStatus status;
        EXPECT_TRUE(exportTo(path, status));
        EXPECT_TRUE(status.isOk());
        // The calibration must go into this one file only. The connections are cut here and the
        // list is emptied, so that later steps of the test run without the handler.
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
        connections.clear();
        return path;
    }

    // Index of the exported filter; -1 until exportScene() has run.
    int fileFilterIndex = -1;
};

TEST_F(MediaRoundTripTest, ObjectsFiltersAndCalibrationComeBack)
{
    const QString path = exportScene();
    // The scene is emptied and checked first, so that whatever is found after the load can come
    // from the file alone.
    tools->clearFilters();
    tools->makeCleanState();
    EXPECT_EQ(objectCount(kTestObjectType), 0);
    EXPECT_EQ(RkKernelData::getInstance()->getImageFilterPipe()->getFilterCount(), 0);

    RkAppStatus status;
    ASSERT_TRUE(load(path, status));
    EXPECT_TRUE(status.isOk());
    EXPECT_EQ(objectCount(kTestObjectType), 2);
    const RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    ASSERT_EQ(pipe->getFilterCount(), 1);
    EXPECT_EQ(pipe->getFilter(0)->getFilterType(), kTestFilterType);
    EXPECT_EQ(pipe->getFilter(0)->getFilterIndex(), fileFilterIndex);

    QString name;
    const RkCalibData calibration = RkKernelData::getInstance()->getCurrentCalibData(name);
    EXPECT_EQ(name, QStringLiteral("10x"));
    EXPECT_DOUBLE_EQ(calibration.frameWidth, 0.5);
    EXPECT_EQ(calibration.unit, QStringLiteral("µm"));
    const QStringList texts = stackTexts();
    // The calibration existed just in the packet, not in the kernel, so loading has to create it
    // and then select it. The other way round, there would be nothing to select yet.
    ASSERT_TRUE(texts.contains(QStringLiteral("Create calibration")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Create calibration")), texts.indexOf(QStringLiteral("Select calibration")));
}

TEST_F(MediaRoundTripTest, LoadingReplacesTheFiltersInThePipe)
{
    const QString path = exportScene();
    // Two more filters join the exported one, which is still in the pipe. Loading has to leave one
    // and not 3 + 1 = 4, and the index shows that it is the one from the file.
    registeredFilterManipulator()->createFilter(1);
    registeredFilterManipulator()->createFilter(2);
    ASSERT_EQ(RkKernelData::getInstance()->getImageFilterPipe()->getFilterCount(), 3);

    RkAppStatus status;
    ASSERT_TRUE(load(path, status));
    const RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    ASSERT_EQ(pipe->getFilterCount(), 1);
    EXPECT_EQ(pipe->getFilter(0)->getFilterIndex(), fileFilterIndex);
    // The panels of the replaced filters have to go as well, or the user could work on filters
    // that are no longer in the pipe.
    EXPECT_EQ(registeredFilterManipulator()->panels().size(), 1);
}

// Gives hand-made metadata straight to decodeCustomMetadata(), without a file, and reads from the
// undo stack whether an existing calibration was reused or a new one created.
class CalibrationMatchTest : public MediaRequestTest
{
protected:
    QDomElement customWith(const QString& name, const QString& unit, const QString& value)
    {
        // The elements belong to the document that created them, so it is a member and outlives
        // the returned element. A test calls this once, as a document can have just one root
        // element.
        QDomElement custom = document.createElement(QStringLiteral("Custom:KESTRIX"));
        document.appendChild(custom);
        for (const auto& [tag, text] : {std::pair{QStringLiteral("Calibration"), name},
                                        {QStringLiteral("Unit"), unit},
                                        {QStringLiteral("CalibFrW"), value}}) {
            QDomElement child = document.createElement(tag);
            child.appendChild(document.createTextNode(text));
            custom.appendChild(child);
        }
        return custom;
    }

    QDomDocument document;
};

TEST_F(CalibrationMatchTest, ValuesEqualToAThousandthMatch)
{
    stack->push(new CmdCreateCalibration(QStringLiteral("10x"), RkCalibData(0.5004, QStringLiteral("µm"), 0)));
    const int before = stack->count();
    // The result is false although a calibration gets selected, so it must not be read as "no
    // calibration found".
    EXPECT_FALSE(tools->decodeCustomMetadata(customWith(QStringLiteral("10x"), QStringLiteral("µm"), "0.5")));
    // Leaves out the step pushed by the test itself. 0.5004 and 0.5 differ by 0.0004, less than a
    // thousandth, so the existing calibration is selected and none is created.
    EXPECT_EQ(stackTexts().mid(before), QStringList{QStringLiteral("Select calibration")});
    QString name;
    RkKernelData::getInstance()->getCurrentCalibData(name);
    EXPECT_EQ(name, QStringLiteral("10x"));
}

TEST_F(CalibrationMatchTest, OtherValuesAskForANewCalibrationFirst)
{
    // 0.501 differs from 0.5 by a full thousandth. The same name and unit are not enough then, and
    // a new calibration is made before the selection.
    stack->push(new CmdCreateCalibration(QStringLiteral("10x"), RkCalibData(0.501, QStringLiteral("µm"), 0)));
    const int before = stack->count();
    tools->decodeCustomMetadata(customWith(QStringLiteral("10x"), QStringLiteral("µm"), "0.5"));
    EXPECT_EQ(stackTexts().mid(before),
              (QStringList{QStringLiteral("Create calibration"), QStringLiteral("Select calibration")}));
}

TEST_F(CalibrationMatchTest, MissingCalibrationAndObjectsChangeNothing)
{
    QDomElement empty = document.createElement(QStringLiteral("Custom:KESTRIX"));
    document.appendChild(empty);
    EXPECT_FALSE(tools->decodeCustomMetadata(empty));
    // Not even an empty step may be pushed, since the user would see an undo that does nothing.
    EXPECT_EQ(stack->count(), 0);
}

} // namespace
} // namespace scenetest
