// Input routing and manipulator switching of the scene editor.
#include "rkgseditor.h"
#include "rksignalcenter.h"
#include "scenetestenv.h"

#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace scenetest {
namespace {

// Sends key, hover, mouse and drop events straight to the editor item and checks which manipulator
// gets them and which is active afterwards. The manipulators write each call into a log, so the
// tests compare both the calls and their order. A forced manipulator goes before an override, and
// an override before the normal one; the tests pin down what starts and ends each role. The drop
// tests instead follow a dragged list of addresses to the signal that requests loading.
class EditorRoutingTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m1 = makeManipulator();
        m2 = makeManipulator();
        m3 = makeManipulator();
    }

    // Delivers the event to the editor directly, so neither keyboard focus nor the pointer's
    // position matters.
    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        // A new QKeyEvent counts as accepted, so it is reset to let acceptance come only from a
        // receiver.
        event.ignore();
        scene->sendEvent(editor, &event);
    }

    // Switching manipulators writes log entries too; clearing after the preparation leaves only
    // the calls of the step under test.
    void clearLogs()
    {
        for (TestManipulator* m : {m1, m2, m3})
            m->log.clear();
    }

    TestManipulator* m1 = nullptr;
    TestManipulator* m2 = nullptr;
    TestManipulator* m3 = nullptr;
};

TEST_F(EditorRoutingTest, HeldHotKeyForcesItsManipulatorUntilTheRealRelease)
{
    editor->setManipulator(m1);
    ASSERT_TRUE(editor->registerManipulatorHotKey(m2, Qt::Key_Space));
    clearLogs();

    // Qt sends this event before it looks for a shortcut, and the editor already acts on it as the
    // key's press.
    sendKey(QEvent::ShortcutOverride, Qt::Key_Space);
    EXPECT_EQ(editor->getForcedManipulator(), m2);
    EXPECT_EQ(editor->getActiveManipulator(), m2);
    EXPECT_EQ(m1->log, QStringList{"deactivate"});
    // The log is compared as a whole: the manipulator is activated but does not receive the hot
    // key as a press.
    EXPECT_EQ(m2->log, QStringList{"activate"});

    // The keyboard repeats while the key is held: more overrides and auto-repeated releases.
    sendKey(QEvent::ShortcutOverride, Qt::Key_Space);
    // The last argument marks the release as an auto-repeat, so it must not count as letting the
    // key go.
    sendKey(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
    EXPECT_EQ(editor->getForcedManipulator(), m2);

    clearLogs();
    // Without the auto-repeat mark this is the real release, and the normal manipulator takes over
    // again.
    sendKey(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(editor->getForcedManipulator(), nullptr);
    EXPECT_EQ(editor->getActiveManipulator(), m1);
    EXPECT_EQ(m2->log, QStringList{"deactivate"});
    EXPECT_EQ(m1->log, QStringList{"activate"});
}

TEST_F(EditorRoutingTest, WithoutFallbackTheForcedManipulatorStays)
{
    // No normal manipulator is set here, so there is nothing to return to when the key is
    // released.
    ASSERT_TRUE(editor->registerManipulatorHotKey(m2, Qt::Key_Space));
    sendKey(QEvent::ShortcutOverride, Qt::Key_Space);
    ASSERT_EQ(editor->getForcedManipulator(), m2);

    sendKey(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(editor->getForcedManipulator(), m2);

    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene->sendEvent(editor, &leave);
    EXPECT_EQ(editor->getForcedManipulator(), m2);
    // The forced manipulator still receives the event, although it does not end its role.
    EXPECT_TRUE(m2->log.contains("hover leave"));
}

TEST_F(EditorRoutingTest, HoverLeaveEndsTheForcedManipulatorWhenAFallbackExists)
{
    editor->setManipulator(m1);
    editor->setForcedManipulator(m2);
    clearLogs();
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene->sendEvent(editor, &leave);
    EXPECT_EQ(editor->getForcedManipulator(), nullptr);
    // Both manipulators see the leave: the forced one before it is deactivated, the normal one
    // after it is activated.
    EXPECT_EQ(m2->log, (QStringList{"hover leave", "deactivate"}));
    EXPECT_EQ(m1->log, (QStringList{"activate", "hover leave"}));
}

TEST_F(EditorRoutingTest, CtrlWithALetterNeverReachesAManipulatorCtrlAloneDoes)
{
    editor->setManipulator(m1);
    clearLogs();
    sendKey(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(m1->log.isEmpty());

    // Here the modifier is the key itself rather than an addition to another key, so it is passed
    // on.
    sendKey(QEvent::ShortcutOverride, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(m1->log, QStringList{QStringLiteral("press %1").arg(int(Qt::Key_Control))});

    // A plain letter is routed as a press.
    sendKey(QEvent::ShortcutOverride, Qt::Key_A);
    EXPECT_EQ(m1->log.last(), QStringLiteral("press %1").arg(int(Qt::Key_A)));
}

// Alt with a letter opens a menu (Alt+F: File), also while the pointer is over the image.
TEST_F(EditorRoutingTest, AltWithALetterNeverReachesAManipulatorAltAloneDoes)
{
    editor->setManipulator(m1);
    clearLogs();
    sendKey(QEvent::ShortcutOverride, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(m1->log.isEmpty());

    sendKey(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(m1->log, QStringList{QStringLiteral("press %1").arg(int(Qt::Key_Alt))});
}

TEST_F(EditorRoutingTest, SpecialKeyReachesItsManipulatorOnlyWhenNotYetHandled)
{
    editor->setManipulator(m1);
    ASSERT_TRUE(editor->registerManipulatorSpecialKey(m3, Qt::Key_Delete));
    clearLogs();

    sendKey(QEvent::ShortcutOverride, Qt::Key_Delete);
    const QString press = QStringLiteral("press %1").arg(int(Qt::Key_Delete));
    // The normal manipulator refuses the key, so it goes on to the special key's one. Neither log
    // shows a switch: unlike a hot key, a special key activates nobody.
    EXPECT_EQ(m1->log, QStringList{press});
    EXPECT_EQ(m3->log, QStringList{press});

    clearLogs();
    // Once the normal manipulator accepts the key, the special key's one must not see it.
    m1->acceptKeys = true;
    sendKey(QEvent::ShortcutOverride, Qt::Key_Delete);
    EXPECT_TRUE(m3->log.isEmpty());

    // The special key's own manipulator as the normal one gets the key once.
    editor->setManipulator(m3);
    clearLogs();
    sendKey(QEvent::KeyRelease, Qt::Key_Delete);
    EXPECT_EQ(m3->log, QStringList{QStringLiteral("release %1").arg(int(Qt::Key_Delete))});
}

TEST_F(EditorRoutingTest, SetManipulatorWhileForcedOnlyDeactivatesTheGivenOne)
{
    editor->setManipulator(m1);
    editor->setForcedManipulator(m2);
    clearLogs();
    editor->setManipulator(m3);
    // While a manipulator is forced, the call does not change the normal one: m1 keeps the role
    // and is what a release returns to.
    EXPECT_EQ(editor->getManipulator(), m1);
    EXPECT_EQ(editor->getForcedManipulator(), m2);
    EXPECT_EQ(m3->log, QStringList{"deactivate"});
    EXPECT_TRUE(m1->log.isEmpty());
    EXPECT_TRUE(m2->log.isEmpty());
}

TEST_F(EditorRoutingTest, SwitchingRules)
{
    // Setting the same manipulator again deactivates and reactivates it.
    editor->setManipulator(m1);
    clearLogs();
    editor->setManipulator(m1);
    EXPECT_EQ(m1->log, (QStringList{"deactivate", "activate"}));

    // The override replaces the normal one until restored.
    clearLogs();
    editor->setOverrideManipulator(m2);
    EXPECT_EQ(editor->getActiveManipulator(), m2);
    EXPECT_EQ(m1->log, QStringList{"deactivate"});
    clearLogs();
    // Ending the override hands control back to the normal manipulator, which is activated again.
    editor->restoreOverrideManipulator();
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
    EXPECT_EQ(m2->log, QStringList{"deactivate"});
    EXPECT_EQ(m1->log, QStringList{"activate"});

    // A new normal manipulator clears the override.
    editor->setOverrideManipulator(m2);
    clearLogs();
    editor->setManipulator(m3);
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
    EXPECT_EQ(editor->getManipulator(), m3);
    EXPECT_EQ(m2->log, QStringList{"deactivate"});
    // It was already deactivated when the override came in, so it must not be told a second time.
    EXPECT_TRUE(m1->log.isEmpty());

    // Without a normal manipulator there is no override.
    editor->deregisterManipulator(m3);
    editor->setOverrideManipulator(m2);
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);

    // The fallback itself cannot be forced.
    editor->setManipulator(m1);
    clearLogs();
    editor->setForcedManipulator(m1);
    EXPECT_EQ(editor->getForcedManipulator(), nullptr);
    EXPECT_TRUE(m1->log.isEmpty());
}

TEST_F(EditorRoutingTest, DeregisterForgetsKeysAndRolesWithoutActivation)
{
    editor->setManipulator(m1);
    editor->setOverrideManipulator(m2);
    editor->registerManipulatorHotKey(m2, Qt::Key_H);
    editor->registerManipulatorSpecialKey(m2, Qt::Key_S);
    clearLogs();

    editor->deregisterManipulator(m2);
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
    EXPECT_EQ(editor->getManipulator(), m1);
    // The normal manipulator is in charge again but gets no activate call, unlike after
    // restoreOverrideManipulator().
    EXPECT_TRUE(m1->log.isEmpty());
    EXPECT_TRUE(m2->log.isEmpty());
    // Registering succeeds only for a free key, so true shows that the old entries are gone.
    EXPECT_TRUE(editor->registerManipulatorHotKey(m3, Qt::Key_H));
    EXPECT_TRUE(editor->registerManipulatorSpecialKey(m3, Qt::Key_S));
}

TEST_F(EditorRoutingTest, ATakenHotKeyKeepsTheFirstManipulator)
{
    editor->setManipulator(m1);
    EXPECT_TRUE(editor->registerManipulatorHotKey(m2, Qt::Key_Z));
    // A refused registration must also leave the first entry as it was, which the key press below
    // proves.
    EXPECT_FALSE(editor->registerManipulatorHotKey(m3, Qt::Key_Z));
    sendKey(QEvent::ShortcutOverride, Qt::Key_Z);
    EXPECT_EQ(editor->getForcedManipulator(), m2);
}

TEST_F(EditorRoutingTest, AcceptedDoubleClickEndsTheForcedManipulator)
{
    editor->setManipulator(m1);
    editor->setForcedManipulator(m2);
    QGraphicsSceneMouseEvent ignored(QEvent::GraphicsSceneMouseDoubleClick);
    scene->sendEvent(editor, &ignored);
    // The forced manipulator did not accept the double click, so it keeps its role, and the click
    // is not passed on to the normal one.
    EXPECT_EQ(editor->getForcedManipulator(), m2);
    EXPECT_FALSE(m1->log.contains("double click"));

    m2->acceptDoubleClick = true;
    QGraphicsSceneMouseEvent accepted(QEvent::GraphicsSceneMouseDoubleClick);
    scene->sendEvent(editor, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(editor->getForcedManipulator(), nullptr);
    EXPECT_EQ(editor->getActiveManipulator(), m1);
}

TEST_F(EditorRoutingTest, MouseEventsEndAcceptedOnlyWhenTheManipulatorAccepts)
{
    editor->setManipulator(m1);
    QGraphicsSceneMouseEvent refused(QEvent::GraphicsSceneMousePress);
    // Starts out accepted, so the editor itself has to clear the flag when the manipulator
    // refuses.
    refused.accept();
    scene->sendEvent(editor, &refused);
    EXPECT_FALSE(refused.isAccepted());

    m1->acceptPress = true;
    QGraphicsSceneMouseEvent taken(QEvent::GraphicsSceneMousePress);
    scene->sendEvent(editor, &taken);
    EXPECT_TRUE(taken.isAccepted());
    // The manipulator was asked both times; only its answer differed.
    EXPECT_EQ(m1->log.count("mouse press"), 2);
}

class EditorDropTest : public SceneTest
{
protected:
    // Drags the list onto the editor and drops it; true when the drop ended accepted.
    bool dropUriList(const QByteArray& list)
    {
        // The events keep just a pointer to the data, so it has to live until the drop has been
        // handled.
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        // A drop follows a drag enter in Qt, so the editor gets both in that order.
        QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
        enter.setMimeData(&data);
        enter.setWidget(view->viewport());
        scene->sendEvent(editor, &enter);
        QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
        drop.setMimeData(&data);
        scene->sendEvent(editor, &drop);
        return drop.isAccepted();
    }

    // Collected over the whole test and not cleared between drops, so the later checks compare
    // running totals.
    QStringList requests;
    QList<bool> activations;
};

TEST_F(EditorDropTest, LocalFileBecomesALoadRequestWebUrlDoesNot)
{
    const QMetaObject::Connection connection = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
        [this](const QString& path, bool activate, bool&, RkAppStatus&) {
            requests << path;
            activations << activate;
        });

    // No file is created at this path: the test ends at the request and does not load anything.
    const QString path = tempPath() + QStringLiteral("/dropped.png");
    const QByteArray list = QUrl::fromLocalFile(path).toEncoded() + "\r\n"
        + QUrl::fromLocalFile(tempPath() + QStringLiteral("/second.png")).toEncoded() + "\r\n";
    EXPECT_TRUE(dropUriList(list));
    // Two files are dropped, but only the first becomes a request.
    EXPECT_EQ(requests, QStringList{path});
    EXPECT_EQ(activations, QList<bool>{true});

    // Also with a manipulator that keeps the base drag handlers.
    editor->setManipulator(makeManipulator());
    EXPECT_TRUE(dropUriList(QUrl::fromLocalFile(path).toEncoded()));
    EXPECT_EQ(requests.size(), 2);

    // The drop is accepted even though the web address leads to no request; the count stays at
    // two.
    EXPECT_TRUE(dropUriList("https://example.com/picture.png\r\n"));
    EXPECT_EQ(requests.size(), 2);
    // The lambda captures the fixture and has no context object that would end the connection, so
    // it is cut by hand. The checks above are EXPECTs, which do not leave the test before this
    // line.
    QObject::disconnect(connection);
}

TEST_F(EditorDropTest, DataWithoutUriListIsRefused)
{
    QMimeData data;
    // The text is a file path, but as plain text without a list of addresses it must not count as
    // a file.
    data.setText(QStringLiteral("/tmp/picture.png"));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(&data);
    scene->sendEvent(editor, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Sent although the enter was refused, to show that the drop handler checks the data for
    // itself.
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    scene->sendEvent(editor, &drop);
    EXPECT_FALSE(drop.isAccepted());
}

} // namespace
} // namespace scenetest
