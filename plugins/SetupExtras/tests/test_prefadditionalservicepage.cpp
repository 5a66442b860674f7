#include "emailpasswordcipher.h"
#include "pagetestenv.h"
#include "prefadditionalservicepage.h"
#include "rkappsettings.h"
#include "statuscapture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

QStringList& debugLines()
{
    static QStringList theLines;
    return theLines;
}

void recordDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    debugLines().append(text);
}

class ServicePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        saved = PrefAdditionalServicePage::theOpenFileName;
        PrefAdditionalServicePage::theOpenFileName = [this](QWidget*, const QString& title, const QString& filter) {
            asked << title + QStringLiteral(" | ") + filter;
            return answer;
        };
        page.reset(new PrefAdditionalServicePage(&dialog));
    }
    void TearDown() override
    {
        page.reset();
        PrefAdditionalServicePage::theOpenFileName = saved;
        guitest::cancelModalActions();
    }
    QString file(const QString& name, QFileDevice::Permissions permissions)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n");
        out.close();
        out.setPermissions(permissions);
        return path;
    }
    static QVariant emailValue(const QString& key)
    {
        RkAppSettings::beginGroup("Email");
        const QVariant value = RkAppSettings::value(key);
        RkAppSettings::endGroup();
        return value;
    }

    QTemporaryDir folder;
    QDialog dialog;
    std::unique_ptr<PrefAdditionalServicePage> page;
    PrefAdditionalServicePage::OpenFileFunction saved;
    QString answer;
    QStringList asked;
};

TEST_F(ServicePageTest, NothingStoredShowsEmptyFieldsAndPortZero)
{
    EXPECT_TRUE(page->appNameLineEdit->text().isEmpty());
    EXPECT_TRUE(page->theEmailLE->text().isEmpty());
    EXPECT_TRUE(page->theEmailPasswdLE->text().isEmpty());
    EXPECT_EQ(page->theEmailPortSB->value(), 0);
    EXPECT_EQ(page->theEmailPortSB->maximum(), 65535);
    EXPECT_FALSE(page->theEmailLE->isEnabled());
    EXPECT_TRUE(RkAppSettings::allKeys().isEmpty());
}

TEST_F(ServicePageTest, ChoosingAnExecutableStoresItsPath)
{
    answer = file("analyse", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(pagetest::boxesDuring([&] { page->analyzeImgBttn->click(); }).isEmpty());
    EXPECT_EQ(asked, QStringList{"Select File Path | Applications (*)"});
    EXPECT_EQ(RkAppSettings::value("Analyze_app_path").toString(), answer);
    EXPECT_EQ(page->appNameLineEdit->text(), answer);

    // Cancelled: nothing stored, no warning, the stored path shown again.
    const QString stored = answer;
    answer.clear();
    page->appNameLineEdit->setText("scribble");
    EXPECT_TRUE(pagetest::boxesDuring([&] { page->analyzeImgBttn->click(); }).isEmpty());
    EXPECT_EQ(RkAppSettings::value("Analyze_app_path").toString(), stored);
    EXPECT_EQ(page->appNameLineEdit->text(), stored);

    // Deleted afterwards: cleared in the profile at the next reload.
    QFile::remove(stored);
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_TRUE(RkAppSettings::childKeys().contains("Analyze_app_path"));
    EXPECT_EQ(RkAppSettings::getProfile()->value("Analyze_app_path"), QVariant(QString()));
    EXPECT_TRUE(page->appNameLineEdit->text().isEmpty());
}

TEST_F(ServicePageTest, NonExecutableFileOrFolderIsRefusedWithAWarning)
{
    for (const QString& chosen :
         {file("notes.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner), folder.path()}) {
        answer = chosen;
        EXPECT_EQ(pagetest::boxesDuring([&] { page->analyzeImgBttn->click(); }),
                  QStringList{"Warning / Selected file is not an executable!"});
        EXPECT_FALSE(RkAppSettings::childKeys().contains("Analyze_app_path"));
    }
    // A folder stored earlier is cleared at reload.
    RkAppSettings::setValue("Analyze_app_path", folder.path());
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(RkAppSettings::value("Analyze_app_path").toString(), QString());
}

TEST_F(ServicePageTest, EmailEditsAreStoredInTheEmailGroup)
{
    page->theEmailLE->setText("lab@example.org");
    page->theEmailTitleLE->setText("Images");
    page->theEmailPortSB->setValue(587);
    EXPECT_EQ(emailValue("EmailAddress").toString(), "lab@example.org");
    EXPECT_EQ(emailValue("EmailTitle").toString(), "Images");
    EXPECT_EQ(emailValue("EmailPort").toString(), "587");
    EXPECT_EQ(RkAppSettings::group(), QString());

    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->theEmailLE->text(), "lab@example.org");
    EXPECT_EQ(page->theEmailPortSB->value(), 587);
}

TEST_F(ServicePageTest, PasswordIsStoredOnlyAsCipherTextNowhereInTheClear)
{
    const QString password = QStringLiteral("Pl41nT3xtSecret");
    debugLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordDebug);
    {
        StatusCapture statuses;
        page->theEmailPasswdLE->setText(password);
        for (const RkAppStatus& status : StatusCapture::captured())
            EXPECT_FALSE(status.getMessage().contains(password));
    }
    qInstallMessageHandler(previous);
    for (const QString& line : debugLines())
        EXPECT_FALSE(line.contains(password)) << line.toStdString();

    const QByteArray stored = emailValue("EmailPassword").toByteArray();
    EXPECT_EQ(stored, emailcipher::encryptPassword(password, RkAppSettings::getAesKey()));
    EXPECT_EQ(stored.size(), 16);
    EXPECT_EQ(page->theEmailPasswdLE->echoMode(), QLineEdit::Password);

    RkAppSettings::sync();
    QFile profile(RkAppSettings::getProfile()->fileName());
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray text = profile.readAll();
    EXPECT_TRUE(text.contains("EmailPassword"));
    EXPECT_FALSE(text.contains(password.toLatin1()));

    page->theEmailPasswdLE->clear();
    EXPECT_EQ(emailValue("EmailPassword").toByteArray(), QByteArray());
}

TEST_F(ServicePageTest, AnotherKeySettingGivesAnotherCipherText)
{
    page->theEmailPasswdLE->setText("secret");
    const QByteArray builtIn = emailValue("EmailPassword").toByteArray();
    RkAppSettings::setValue("EmailPasswordKey", QString(32, QLatin1Char('q')));
    page->theEmailPasswdLE->setText("secret2");
    page->theEmailPasswdLE->setText("secret");
    const QByteArray other = emailValue("EmailPassword").toByteArray();
    EXPECT_EQ(other, emailcipher::encryptPassword("secret", QString(32, QLatin1Char('q'))));
    EXPECT_NE(other, builtIn);
}

} // namespace
