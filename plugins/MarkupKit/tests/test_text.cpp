/*
 * Follows texts from mouse click and typing to stored parameters, undo commands and panel state.
 * Events go to the text manipulator or the scene, an inline editor collects the characters, and
 * finishing the edit writes the text through the undo stack. The tests then compare three views of
 * the same text: the scene object, the kernel's parameters and the stack's commands. Indices start
 * at 1 in each test, and command counts rely on the stack having been cleared beforehand.
 */
#include "markupkittestenv.h"
#include "mvgsarrow.h"
#include "mvgsedittextitem.h"
#include "mvgsmaniparrow.h"
#include "mvgsmaniptext.h"
#include "mvgstext.h"
#include "mvguiannotationtool.h"

#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"
#include "scenetesttypes.h"

#include <QColorDialog>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

namespace {

constexpr int kText = MvGsManipText::kObjectType;
constexpr int kArrowType = MvGsManipArrow::kObjectType;

class Texts : public markupkittest::AnnotationTest
{
protected:
    // The base class must run first, as it provides the panel, editor and stack used here.
    // Clearing the stack comes last so that the counts in the tests start from zero.
    void SetUp() override
    {
        AnnotationTest::SetUp();
        ASSERT_TRUE(texts->isRegistered());
        panel->colorDialog()->setCurrentColor(QColor(0, 177, 253));
        panel->theTextButton->setChecked(true);
        ASSERT_EQ(editor->getOverrideManipulator(), texts);
        view->show();
        stack->clear();
    }

    void TearDown() override
    {
        view->hide();
        AnnotationTest::TearDown();
    }

    // The events go straight to the text manipulator. On an empty spot this opens an editor for a
    // new text, on a visible text it opens that text, and beside an open editor it ends the edit.
    void click(const QPointF& at)
    {
        mouse(texts, QEvent::GraphicsSceneMousePress, at);
        mouse(texts, QEvent::GraphicsSceneMouseRelease, at);
    }

    void type(const QString& text)
    {
        // A failed assertion returns from this helper, not from the calling test, which goes on
        // without the text having been typed.
        ASSERT_NE(texts->editItem(), nullptr);
        for (const QChar c : text) {
            // The key code is 0, so the editor has to take the character from the event's text.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(scene, &key);
        }
    }

    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(scene, &press);
    }

    // Creates a text the way a user would and returns the one with the largest index, which is the
    // new one because indices grow. If the commit created nothing while other texts exist, the
    // result is an older text.
    MvGsText* placeText(const QPointF& at, const QString& text)
    {
        click(at);
        type(text);
        texts->finishTextEdit();
        return textAt(texts->getGsObjects().isEmpty() ? -1 : texts->getGsObjects().lastKey());
    }

    MvGsText* textAt(int index) const { return static_cast<MvGsText*>(texts->getGsObject(index)); }

    // Stores a text without the editor. Font, size and colour are variants so that tests can pass
    // values of the wrong type, and the position follows the index: index 10 lies at (400, 30).
    void storeText(int index, const QVariant& font, const QVariant& size, const QVariant& colour, bool hidden = false)
    {
        const RkKernelObjectDataDescr* descriptor = RkKernelData::getInstance()->getDataDescriptor(kText);
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        values[0] = RkParamKeyframe(-1, true);
        values[1] = RkParamKeyframe(-1, colour);
        // Slot 2 isn't set here and keeps what createKeyframeVector put there.
        values[3] = RkParamKeyframe(-1, QPoint(40 * index, 30));
        values[4] = RkParamKeyframe(-1, hidden);
        values[5] = RkParamKeyframe(-1, QStringLiteral("stored"));
        values[6] = RkParamKeyframe(-1, font);
        values[7] = RkParamKeyframe(-1, size);
        // Pushing runs the command at once, so the object exists on return, and the stack holds
        // one more command until a test clears it.
        stack->push(new CmdCreateObject(kText, index, new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
    }

    // Delivers pending deleteLater calls now; the tests run no event loop between their steps that
    // would do it.
    static void drainDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// A commit is two commands, creation and then the show/hide key, so undoing the whole text means
// going back to index 0 and redoing it means index 2.
TEST_F(Texts, CommitCreatesOneUndoableText)
{
    MvGsText* text = placeText(QPointF(50, 60), QStringLiteral("abc"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), QStringLiteral("abc"));
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->text(0), QStringLiteral("Create object"));
    EXPECT_EQ(stack->text(1), QStringLiteral("Animation Show/Hide"));
    EXPECT_EQ(param(kText, 1, "pos").toPoint(), QPoint(50, 60));
    EXPECT_EQ(param(kText, 1, "fsize").toInt(), panel->theSLSize->value());
    EXPECT_EQ(texts->editItem(), nullptr);
    stack->setIndex(0);
    EXPECT_EQ(textAt(1), nullptr);
    stack->setIndex(2);
    ASSERT_NE(textAt(1), nullptr);
    // The text is looked up again because the undo removed the earlier object, so the pointer from
    // placeText can't be relied on.
    EXPECT_EQ(textAt(1)->getText(), QStringLiteral("abc"));
    drainDeletes();
}

TEST_F(Texts, ReturnAddsALineOfTheFontsHeight)
{
    MvGsText* one = placeText(QPointF(50, 60), QStringLiteral("ab"));
    click(QPointF(300, 200));
    type(QStringLiteral("ab"));
    key(Qt::Key_Return);
    type(QStringLiteral("cd"));
    texts->finishTextEdit();
    MvGsText* two = textAt(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getText(), QStringLiteral("ab\ncd"));
    const QFontMetricsF metrics(two->getTextFont());
    // Both texts share one font, so taking the difference cancels any margins and leaves the
    // height of the one added line, within a pixel for rounding.
    EXPECT_NEAR(two->textRect().height() - one->textRect().height(), metrics.lineSpacing(), 1.0);
    drainDeletes();
}

TEST_F(Texts, HiddenTextIsNeitherPaintedNorPicked)
{
    storeText(1, QFont(), 20, QColor(Qt::red), true);
    MvGsText* hidden = textAt(1);
    ASSERT_NE(hidden, nullptr);
    // The click hits the hidden text's own area and must open neither that text nor an editor for
    // a new one.
    click(hidden->pos() + QPointF(5, 5));
    EXPECT_EQ(texts->editItem(), nullptr);
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    hidden->paint(&painter, nullptr, nullptr);
    // The painter has to finish before the image is read and compared.
    painter.end();
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(picture, [] { QImage i(200, 200, QImage::Format_ARGB32); i.fill(Qt::black); return i; }());
    drainDeletes();
}

// A freed index isn't used again: with 1, 2 and 3 placed and 2 removed, the next text gets 4.
TEST_F(Texts, IndicesFollowTheLargestAfterDeletions)
{
    placeText(QPointF(10, 10), QStringLiteral("a"));
    placeText(QPointF(10, 100), QStringLiteral("b"));
    placeText(QPointF(10, 200), QStringLiteral("c"));
    texts->removeGsObject(textAt(2));
    placeText(QPointF(200, 10), QStringLiteral("d"));
    EXPECT_NE(object(kText, 4), nullptr);
    EXPECT_EQ(object(kText, 2), nullptr);
    drainDeletes();
}

TEST_F(Texts, EscapeAndFocusOutCloseTheEditorSafely)
{
    MvGsText* text = placeText(QPointF(50, 60), QStringLiteral("keep"));
    stack->clear();
    click(text->pos() + QPointF(4, 4));
    ASSERT_NE(texts->editItem(), nullptr);
    // The text item is hidden while the editor stands in its place, so each way of closing the
    // editor has to show it again.
    EXPECT_FALSE(text->isVisible());
    key(Qt::Key_Escape);
    EXPECT_EQ(texts->editItem(), nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getText(), QStringLiteral("keep"));
    // Escape drops the edit without pushing a command.
    EXPECT_EQ(stack->count(), 0);
    drainDeletes();

    click(QPointF(300, 200));
    type(QStringLiteral("new"));
    // The guarded pointer tells when the item is really destroyed: editItem() is empty as soon as
    // the focus goes, and the item must be gone once the deferred deletes have run.
    QPointer<MvGsEditTextItem> item = texts->editItem();
    ASSERT_FALSE(item.isNull());
    item->clearFocus();
    EXPECT_EQ(texts->editItem(), nullptr);
    drainDeletes();
    EXPECT_TRUE(item.isNull());
    // Losing the focus commits, unlike Escape, so the new text joins the first one.
    EXPECT_EQ(objectCount(kText), 2);
}

TEST_F(Texts, EmptiedEditNeverDeletes)
{
    MvGsText* text = placeText(QPointF(50, 60), QStringLiteral("keep"));
    click(text->pos() + QPointF(4, 4));
    texts->editItem()->setPlainText(QString());
    // The click beside the editor ends the edit. The emptied content is dropped, the stored text
    // stays, and the click adds no second text.
    click(QPointF(350, 250));
    EXPECT_EQ(objectCount(kText), 1);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(param(kText, 1, "txt").toString(), QStringLiteral("keep"));
    drainDeletes();
}

TEST_F(Texts, CommitWithForeignCurrentObjectCreatesNewText)
{
    click(QPointF(50, 60));
    type(QStringLiteral("x"));
    scenetest::TestGsObject* foreign = pointer->createObject(QStringLiteral("F"), QPointF(200, 200), Qt::red);
    // The current object changes while the editor is open. The commit must still create a text and
    // not take the foreign object for the one being edited.
    editor->setCurrentObject(foreign, false);
    texts->finishTextEdit();
    EXPECT_EQ(objectCount(kText), 1);
    // Counted from the end, because other commands may precede the commit: its creation is the
    // last but one, followed by show/hide.
    EXPECT_EQ(stack->text(stack->count() - 2), QStringLiteral("Create object"));
    drainDeletes();
}

// Editing must also start with the text button off and the tool inactive, and it activates the
// tool itself.
TEST_F(Texts, DoubleClickWithPointerOpensEditorAndActivatesTool)
{
    MvGsText* text = placeText(QPointF(50, 60), QStringLiteral("edit me"));
    panel->theTextButton->setChecked(false);
    tool->slotActivate(false);
    texts->editGsObject(text, QPoint());
    EXPECT_TRUE(tool->isActive());
    ASSERT_NE(texts->editItem(), nullptr);
    EXPECT_EQ(texts->editItem()->toPlainText(), QStringLiteral("edit me"));
    texts->finishTextEdit();
    drainDeletes();
}

// A placed text is current, so the size slider changes that text and leaves the stored default
// alone. Without a selection the panel returns to the default; selecting the text again shows its
// own 33.
TEST_F(Texts, SelectingSetsPanelAndSizeChangeResizesOnlyTexts)
{
    MvGsText* text = placeText(QPointF(50, 60), QStringLiteral("abc"));
    panel->theSLStyle->setValue(1);
    EXPECT_FALSE(panel->theSLWidth->isEnabled());
    const QVariant storedSize = markupkittest::groupValue(QStringLiteral("FontSize"));
    const int defaultSize = panel->theSLSize->value();
    stack->clear();
    panel->theSLSize->setValue(33);
    EXPECT_EQ(param(kText, 1, "fsize").toInt(), 33);
    EXPECT_EQ(text->getFontSize(), 33);
    EXPECT_EQ(markupkittest::groupValue(QStringLiteral("FontSize")), storedSize);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->text(0), QStringLiteral("Change object"));
    editor->setCurrentObject(nullptr, false);
    EXPECT_TRUE(panel->theSLWidth->isEnabled());
    EXPECT_EQ(panel->theSLSize->value(), defaultSize);
    editor->setCurrentObject(text, false);
    EXPECT_EQ(panel->theSLSize->value(), 33);
    EXPECT_EQ(panel->theSLStyle->value(), 1);
    drainDeletes();
}

TEST_F(Texts, ColourChangeRecoloursTwoTextsAndAnArrow)
{
    MvGsText* a = placeText(QPointF(50, 60), QStringLiteral("a"));
    MvGsText* b = placeText(QPointF(50, 160), QStringLiteral("b"));
    panel->theArrowButton->setChecked(true);
    mouse(arrows, QEvent::GraphicsSceneMousePress, QPointF(300, 100));
    mouse(arrows, QEvent::GraphicsSceneMouseMove, QPointF(360, 40));
    mouse(arrows, QEvent::GraphicsSceneMouseRelease, QPointF(360, 40));
    RkGsObject* arrow = arrows->getGsObject(1);
    ASSERT_NE(arrow, nullptr);
    // The current object is cleared first so that the selection holds just the two texts and the
    // arrow.
    editor->setCurrentObject(nullptr, false);
    editor->addToSelection(QList<RkGsObject*>{a, b, arrow});
    stack->clear();
    panel->slotColorChanged(QColor(1, 2, 3));
    // Each changed object costs one command: the colour reaches all three, the size the two texts,
    // and the width the arrow.
    EXPECT_EQ(stack->count(), 3);
    EXPECT_EQ(param(kText, 1, "col").value<QColor>(), QColor(1, 2, 3));
    EXPECT_EQ(param(kText, 2, "col").value<QColor>(), QColor(1, 2, 3));
    EXPECT_EQ(param(kArrowType, 1, "col").value<QColor>(), QColor(1, 2, 3));
    stack->clear();
    panel->theSLSize->setValue(50);
    EXPECT_EQ(stack->count(), 2);
    EXPECT_EQ(param(kText, 2, "fsize").toInt(), 50);
    stack->clear();
    panel->theSLWidth->setValue(7);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(param(kArrowType, 1, "w").toInt(), 7);
    drainDeletes();
}

// The reset copies Res_FontSize over FontSize and applies it to the selected text as well, here 30
// in both places.
TEST_F(Texts, ResetResizesSelectedTexts)
{
    markupkittest::setGroupValue(QStringLiteral("Res_FontSize"), 30);
    placeText(QPointF(50, 60), QStringLiteral("abc"));
    panel->resetToDefaults();
    EXPECT_EQ(markupkittest::groupValue(QStringLiteral("FontSize")).toInt(), 30);
    EXPECT_EQ(param(kText, 1, "fsize").toInt(), 30);
    drainDeletes();
}

TEST_F(Texts, ResolutionChangeScalesPositionAndSize)
{
    storeText(10, QFont(), 40, QColor(Qt::red));
    RkKernelObjectData* data = RkKernelData::getInstance()->getObject(kText, 10);
    ASSERT_NE(data, nullptr);
    stack->clear();
    // The old size comes first, then the new one. Both axes halve, so (400, 30) becomes (200, 15)
    // and size 40 becomes 20; the empty stack shows that this can't be undone by the user.
    emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(QSize(2000, 1500), QSize(1000, 750));
    EXPECT_EQ(param(kText, 10, "pos").toPoint(), QPoint(200, 15));
    EXPECT_EQ(param(kText, 10, "fsize").toInt(), 20);
    EXPECT_EQ(textAt(10)->getFontSize(), 20);
    EXPECT_EQ(stack->count(), 0);
}

// Values of the wrong type must not prevent the text from being created, nor disturb the valid
// text stored after it.
TEST_F(Texts, MalformedStoredTextsStayHarmless)
{
    storeText(1, QStringLiteral("no font"), QStringLiteral("big"), QStringLiteral("zz"));
    storeText(2, QFont(), 24, QColor(Qt::green));
    ASSERT_NE(textAt(2), nullptr);
    EXPECT_EQ(textAt(2)->getFontSize(), 24);
    ASSERT_NE(textAt(1), nullptr);
    EXPECT_FALSE(textAt(1)->getColor().isValid());
    // A change reported for index 99, which has no scene object, must not create one.
    emit RkSignalCenter::getInstance()->signalObjectChanged(kText, 99, RkKernelData::getInstance()->getObject(kText, 2));
    EXPECT_EQ(texts->getGsObjects().size(), 2);
}

} // namespace
