/*
 * Runs the program's dialogs in two ways: with the real seam, where an action queued beforehand
 * operates the modal window, and with ScriptedDialogs, where no window opens. The real dialogs
 * block their caller until they close, so the action has to be registered before the call and
 * leaves what it saw in local variables that are checked afterwards. The scripted tests check the
 * answers, the record of questions and the return to the previous seam.
 */
#include "guitestenv.h"
#include "mvdialogs.h"
#include "mvlookhelpers.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One way to set the escape button, with the button that the Escape key must then answer. NoButton
// as the escape choice leaves the decision to Qt.
struct EscapeCase
{
    const char* name;
    QMessageBox::StandardButton escape;
    QMessageBox::StandardButton expected;
};

class RealBoxTest : public ::testing::TestWithParam<EscapeCase>
{
};

// The real seam keeps the caller's escape choice; without one Qt's own rule applies.
TEST_P(RealBoxTest, EscapeAnswersAsAsked)
{
    MvBoxRequest request;
    request.title = QStringLiteral("Quit Application");
    request.text = QStringLiteral("Sure?");
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::Yes;
    request.escapeButton = GetParam().escape;
    // Replaces the label of the Yes button. As Yes is also the default button, the label is read
    // back through defaultButton below.
    request.buttonTexts.insert(QMessageBox::Yes, QStringLiteral("Overwrite"));
    QString shown;
    // Must come before the call to box, which returns only after the Escape key sent here has
    // closed the message box.
    guitest::onNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') +
                box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(MvDialogs::box(request), GetParam().expected);
    EXPECT_EQ(shown, QStringLiteral("Quit Application|Sure?|Overwrite"));
}

// In the second case Qt picks No by itself, because it is the only button of the box with the No
// role and there is no Cancel button.
INSTANTIATE_TEST_SUITE_P(Escape, RealBoxTest,
                         ::testing::Values(EscapeCase{"EscapeMeansNo", QMessageBox::No, QMessageBox::No},
                                           EscapeCase{"QtRuleMeansNo", QMessageBox::NoButton, QMessageBox::No}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// A window in the program's look (dark panels, dark texts) asks for a file: the dialog's lists
// stay readable, drawn light as the platform's own dialog is, and the choice comes back.
TEST(RealDialogLookTest, ListsStayReadableUnderTheProgramsLookAndTheChoiceComesBack)
{
    QTemporaryDir dir;
    const QString picked = dir.filePath(QStringLiteral("a.jpg"));
    QFile file(picked);
    // An empty file will do; it only has to exist so that the dialog can list and return it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    // A style sheet also applies to child widgets, and so to a dialog that has this window as its
    // parent. That is how the dark look could reach the file list.
    window.setStyleSheet(buildScaledStyleSheet(1.0));
    window.show();
    // Stays below the limit of 150 if the action never gets to take its sample, so the last check
    // fails then as well.
    int background = -1;
    guitest::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The detail view, which the dialog remembers from its last use.
        dialog->setViewMode(QFileDialog::Detail);
        // The list is found by the object name that Qt's own file dialog gives its detail view; a
        // dialog drawn by the platform would have no such child.
        auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_NE(files, nullptr);
        // In the program's look the panel behind the list's dark texts is dark as well.
        const QImage shown = files->viewport()->grab().toImage();
        // Two pixels in from the bottom right corner, away from the single file entry at the top,
        // so the sample shows background and not text. qGray runs from 0 for black to 255 for
        // white.
        background = qGray(shown.pixel(shown.width() - 2, shown.height() - 2));
        dialog->selectFile(picked);
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(MvDialogs::getOpenFileName(&window, QStringLiteral("Open"), dir.path(), QStringLiteral("*.jpg")),
              picked);
    EXPECT_GT(background, 150) << "the list is drawn on the window's dark panel";
}

// The print dialog, asked from the same window, is drawn light too, and cancelling prints nothing.
TEST(RealDialogLookTest, PrintDialogIsDrawnLightUnderTheProgramsLook)
{
    QWidget window;
    window.setStyleSheet(buildScaledStyleSheet(1.0));
    window.show();
    int background = -1;
    guitest::onNextModal([&](QWidget* modal) {
        const QImage shown = modal->grab().toImage();
        // Sampled near the bottom left corner, at the margin of the dialog itself.
        background = qGray(shown.pixel(2, shown.height() - 2));
        // The action knows the dialog only as a QWidget, so the slot is called by name. Rejecting
        // it is what makes execPrintDialog return false.
        QMetaObject::invokeMethod(modal, "reject");
    });
    QPrinter printer;
    EXPECT_FALSE(MvDialogs::execPrintDialog(&printer, &window));
    EXPECT_GT(background, 150) << "the dialog is drawn on the window's dark panel";
}

TEST(ScriptedDialogsTest, AnswersFromScriptsAndRecordsEachQuestion)
{
    // From here to the end of the test every MvDialogs call is answered by this object. One answer
    // per kind is scripted, so the second box and the second text question already find their
    // script empty.
    ScriptedDialogs dialogs;
    dialogs.answerBox(QMessageBox::No);
    dialogs.answerText(QStringLiteral("abc"));
    dialogs.answerSaveFileName(QStringLiteral("/tmp/x"), QStringLiteral("*.jpg"));
    // An empty file name is a scripted cancel, unlike a missing answer, though both make the call
    // return false.
    dialogs.answerPrint(QString());

    EXPECT_EQ(MvDialogs::question(nullptr, QStringLiteral("Q"), QStringLiteral("t")), QMessageBox::No);
    // An empty script answers with the default button, else Ok.
    EXPECT_EQ(MvDialogs::question(nullptr, QStringLiteral("Q"), QStringLiteral("t"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::Yes);
    EXPECT_EQ(MvDialogs::warning(nullptr, QStringLiteral("W"), QStringLiteral("w")), QMessageBox::Ok);
    bool ok = false;
    EXPECT_EQ(MvDialogs::getText(nullptr, QStringLiteral("T"), QStringLiteral("L"), QLineEdit::PasswordEchoOnEdit,
                                 QString(), &ok),
              QLatin1String("abc"));
    EXPECT_TRUE(ok);
    // ok is still true from the call before, so this also shows that a cancelled question sets it
    // to false.
    EXPECT_TRUE(MvDialogs::getText(nullptr, QStringLiteral("T"), QStringLiteral("L"), QLineEdit::Normal, QString(), &ok)
                    .isEmpty());
    EXPECT_FALSE(ok);
    // Goes in as the preselected filter and comes back as the scripted one. The record below still
    // shows *.tif because the question is noted before the answer is written.
    QString filter = QStringLiteral("*.tif");
    EXPECT_EQ(MvDialogs::getSaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/f"),
                                         QStringLiteral("*.tif;;*.jpg"), &filter),
              QLatin1String("/tmp/x"));
    EXPECT_EQ(filter, QLatin1String("*.jpg"));
    QPrinter printer;
    EXPECT_FALSE(MvDialogs::execPrintDialog(&printer, nullptr));

    EXPECT_EQ(dialogs.asked, QStringList({QStringLiteral("box|Q|t"), QStringLiteral("box|Q|t"), QStringLiteral("box|W|w"),
                                          QStringLiteral("text|T|L"), QStringLiteral("text|T|L"),
                                          QStringLiteral("save|Save|/f|*.tif;;*.jpg|*.tif"), QStringLiteral("print")}));
    EXPECT_EQ(dialogs.echoModes, QList<QLineEdit::EchoMode>({QLineEdit::PasswordEchoOnEdit, QLineEdit::Normal}));
    // The third box is the warning. The full requests are kept in boxes because the text record
    // has no icon or buttons.
    EXPECT_EQ(dialogs.boxes.at(2).icon, QMessageBox::Warning);
}

TEST(ScriptedDialogsTest, AcceptedPrintWritesPdfAndLeavingRestoresRealSeam)
{
    MvDialogSeam* real = MvDialogs::seam();
    const QString pdf = guitest::tempPath() + QStringLiteral("/out.pdf");
    {
        // The inner block ends the life of the scripted dialogs before the last check, which
        // compares the seam with the one noted at the start.
        ScriptedDialogs dialogs;
        EXPECT_EQ(MvDialogs::seam(), &dialogs);
        dialogs.answerPrint(pdf);
        QPrinter printer;
        ASSERT_TRUE(MvDialogs::execPrintDialog(&printer, nullptr));
        // Accepting only sets up the printer; nothing is drawn, so the test checks the settings
        // and not a file.
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), pdf);
    }
    EXPECT_EQ(MvDialogs::seam(), real);
}

} // namespace
