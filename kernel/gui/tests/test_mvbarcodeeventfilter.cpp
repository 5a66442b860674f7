/*
 * Checks which key events the barcode filter lets through and which codes it reports, by sending
 * events to a sink object while a fake clock sets the gaps between keys. The filter sits on the
 * application, so it sees each event before the sink does, and whatever it takes is absent from
 * the sink's list. Keys up to 100 ms apart count as scanned, slower ones as typed. The filter must
 * be installed before a test sends anything, and it is removed again after each test.
 */
#include "fakeclock.h"
#include "mvbarcodeeventfilter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Records the key events that got past the application's filters.
class KeySink : public QObject
{
public:
    // One entry per event, such as "press 1" or "release 1". Return is written by name because its
    // text is a bare control character, and a key without text leaves nothing after the blank.
    QStringList received;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            received << QStringLiteral("%1 %2")
                            .arg(event->type() == QEvent::KeyPress ? QLatin1String("press") : QLatin1String("release"),
                                 key->key() == Qt::Key_Return ? QStringLiteral("Return") : key->text());
        } else if (event->type() == QEvent::MouseButtonPress) {
            received << QStringLiteral("mouse");
        }
        return QObject::event(event);
    }
};

class BarcodeFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture neither creates nor deletes the filter, it only hooks it in and out of the
        // application. Text collected earlier is therefore not cleared here; the slow first key
        // does that.
        m_filter = MvBarcodeEventFilter::getInstance();
        QCoreApplication::instance()->installEventFilter(m_filter);
        // A long pause first, so every test starts with a slow key.
        m_clock.advance(10000);
    }
    void TearDown() override { QCoreApplication::instance()->removeEventFilter(m_filter); }

    void send(QEvent::Type type, int key, const QString& text)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&m_sink, &event);
    }
    // Press and release of one key, the release after the given gap since the previous key.
    void key(int key, const QString& text, qint64 gapMs)
    {
        // The clock moves only before the press, so press and release carry the same time and the
        // gap counts from the previous key.
        m_clock.advance(gapMs);
        send(QEvent::KeyPress, key, text);
        send(QEvent::KeyRelease, key, text);
    }
    void returnKey(qint64 gapMs) { key(Qt::Key_Return, QStringLiteral("\r"), gapMs); }

    FakeClock m_clock;
    KeySink m_sink;
    MvBarcodeEventFilter* m_filter = nullptr;
};

// The first key comes after the long pause, so both its events pass. For 2 and 3, 20 ms later
// each, the press passes and the release is taken. The fast Return is held back completely and
// ends the code, which is reported without the Return.
TEST_F(BarcodeFilterTest, FastKeysWithReturnGiveOneCode)
{
    QSignalSpy scanned(m_filter, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener);
    key(Qt::Key_1, QStringLiteral("1"), 0);
    key(Qt::Key_2, QStringLiteral("2"), 20);
    key(Qt::Key_3, QStringLiteral("3"), 20);
    returnKey(20);

    ASSERT_EQ(scanned.count(), 1);
    EXPECT_EQ(scanned.first().first().toString(), QLatin1String("123"));
    EXPECT_EQ(m_sink.received,
              (QStringList{"press 1", "release 1", "press 2", "press 3"}));
    // The text can still be read after the signal; it is not cleared by reporting it.
    EXPECT_EQ(m_filter->getBarcodeText(), QLatin1String("123"));
}

// A single character is too short for a code, yet 50 ms is fast enough for the Return to be kept
// from the sink.
TEST_F(BarcodeFilterTest, OneCharacterAndReturnEmitsNothingButTheReturnIsHeld)
{
    QSignalSpy scanned(m_filter, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener);
    key(Qt::Key_7, QStringLiteral("7"), 0);
    returnKey(50);
    EXPECT_EQ(scanned.count(), 0);
    EXPECT_EQ(m_sink.received, (QStringList{"press 7", "release 7"}));
}

TEST_F(BarcodeFilterTest, SlowTypingNeverEmits)
{
    QSignalSpy scanned(m_filter, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener);
    key(Qt::Key_A, QStringLiteral("a"), 0);
    key(Qt::Key_B, QStringLiteral("b"), 101);
    key(Qt::Key_C, QStringLiteral("c"), 150);
    returnKey(101);
    EXPECT_EQ(scanned.count(), 0);
    // Four keys with two events each: nothing is taken when every gap is above 100 ms.
    EXPECT_EQ(m_sink.received.size(), 8);
    // Each slow key starts the text again; the slow Return did the same.
    EXPECT_EQ(m_filter->getBarcodeText(), QLatin1String("\r"));
}

TEST_F(BarcodeFilterTest, ExactlyTheThresholdCountsAsFast)
{
    QSignalSpy scanned(m_filter, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener);
    key(Qt::Key_4, QStringLiteral("4"), 0);
    // The limit itself is still fast: at 100 ms the 5 is added to the 4, where 101 ms would have
    // started a new text.
    key(Qt::Key_5, QStringLiteral("5"), 100);
    EXPECT_EQ(m_sink.received.last(), QLatin1String("press 5")); // the release was taken
    EXPECT_EQ(m_filter->getBarcodeText(), QLatin1String("45"));

    // A Return pressed exactly 100 ms after the last key is not held back; its release still is.
    m_clock.advance(100);
    // Press and release are sent apart here because the limit treats them differently. The release
    // still ends the code 45, hence the one signal.
    send(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(m_sink.received.last(), QLatin1String("press Return"));
    send(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(m_sink.received.last(), QLatin1String("press Return"));
    EXPECT_EQ(scanned.count(), 1);
}

// The gap plays no part for F4: the first comes after the long pause, the second after 10 ms, and
// both are reported. The presses reach the sink and the releases do not.
TEST_F(BarcodeFilterTest, F4IsAlwaysReportedAndTaken)
{
    QSignalSpy f4(m_filter, &MvBarcodeEventFilter::signalKeyF4Pressed);
    key(Qt::Key_F4, QString(), 0);
    key(Qt::Key_F4, QString(), 10);
    EXPECT_EQ(f4.count(), 2);
    EXPECT_EQ(m_sink.received, (QStringList{"press ", "press "}));
}

// A key from the window system passes the filter twice, at the window and at the focused widget:
// one slow Space is still one key, so its release clicks the button.
TEST_F(BarcodeFilterTest, SpaceTypedAtTheWindowClicksTheFocusedButton)
{
    // The fake clock stands still during the click, so the second sight of the release comes 0 ms
    // after the first. Counted as another fast key it would be taken, and the button would stay
    // down without a click.
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Still"), &window);
    (new QVBoxLayout(&window))->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);

    // The window handle exists only once the window is shown. Sending to it, not to the button,
    // gives the key its full way through window and focused widget.
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button->isDown());
}

TEST_F(BarcodeFilterTest, OtherEventsPass)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_sink, &event);
    EXPECT_EQ(m_sink.received, QStringList{"mouse"});
}

TEST_F(BarcodeFilterTest, LongScansOfAnyContentAreCollected)
{
    QSignalSpy scanned(m_filter, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener);
    // The ten leading characters include a tab and signs that are not allowed in some file names;
    // with the 500 digits the code has 510 characters.
    const QString code = QString::fromUtf8("ä/\\:*?<>|\t") + QString(500, QLatin1Char('9'));
    m_clock.advance(1000);
    for (int i = 0; i < code.size(); ++i) {
        m_clock.advance(i == 0 ? 0 : 5);
        // Releases alone are enough, since the text is collected from them. Only the first one is
        // slow and starts the text; the others follow 5 ms apart.
        send(QEvent::KeyRelease, Qt::Key_unknown, code.mid(i, 1));
    }
    returnKey(5);
    ASSERT_EQ(scanned.count(), 1);
    EXPECT_EQ(scanned.first().first().toString(), code);
}

} // namespace
