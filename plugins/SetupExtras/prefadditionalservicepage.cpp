/*
 * Edits the path of an external analysis program and the e-mail account data. slotProfileChanged
 * loads the stored values into the widgets; it runs at construction, on a profile change and after
 * the file dialog. slotEmailChanged stores an e-mail field as soon as its text changes, and the
 * password passes through encryptPassword on its way to the settings.
 */
#include "prefadditionalservicepage.h"

#include "emailpasswordcipher.h"
#include "mvdialogs.h"
#include "rkappsettings.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

namespace {

// isFile() is needed because a directory can carry the execute permission too.
bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

// Held in a static variable, so the file dialog can be replaced by another function. An empty
// result counts as no choice.
PrefAdditionalServicePage::OpenFileFunction PrefAdditionalServicePage::theOpenFileName =
    [](QWidget* parent, const QString& title, const QString& filter) {
        return MvDialogs::getOpenFileName(parent, title, QString(), filter);
    };

PrefAdditionalServicePage::PrefAdditionalServicePage(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    connect(analyzeImgBttn, &QPushButton::clicked, this, &PrefAdditionalServicePage::onClickAnalysedBtn);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &PrefAdditionalServicePage::slotProfileChanged);
    for (QLineEdit* editor : {theEmailLE, theEmailTitleLE, theEmailPasswdLE})
        connect(editor, &QLineEdit::textChanged, this, &PrefAdditionalServicePage::slotEmailChanged);
    // textChanged rather than valueChanged, as it passes a QString and so fits the shared slot.
    connect(theEmailPortSB, &QSpinBox::textChanged, this, &PrefAdditionalServicePage::slotEmailChanged);
    slotProfileChanged();
}

void PrefAdditionalServicePage::onClickAnalysedBtn()
{
    const QString path = theOpenFileName(this, tr("Select File Path"), tr("Applications") + QStringLiteral(" (*)"));
    if (!path.isEmpty()) {
        if (!isExecutableFile(path))
            QMessageBox::warning(this, tr("Warning"), tr("Selected file is not an executable!"), QMessageBox::Ok);
        else
            RkAppSettings::setValue(QStringLiteral("Analyze_app_path"), path);
    }
    // Runs after a refused or cancelled choice too, so the field shows the stored path, checked
    // again.
    slotProfileChanged();
}

void PrefAdditionalServicePage::slotProfileChanged()
{
    QString path = RkAppSettings::value(QStringLiteral("Analyze_app_path"), QString()).toString();
    // A program that was removed or lost its execute permission is cleared from the settings as
    // well as from the field.
    if (!path.isEmpty() && !isExecutableFile(path)) {
        path.clear();
        RkAppSettings::setValue(QStringLiteral("Analyze_app_path"), path);
    }
    appNameLineEdit->setText(path);

    RkAppSettings::beginGroup(QStringLiteral("Email"));
    const QString address = RkAppSettings::value(QStringLiteral("EmailAddress")).toString();
    const QString title = RkAppSettings::value(QStringLiteral("EmailTitle")).toString();
    // The cipher text, shown masked and never decrypted here.
    const QString password = RkAppSettings::value(QStringLiteral("EmailPassword")).toString();
    const int port = RkAppSettings::value(QStringLiteral("EmailPort")).toInt();
    RkAppSettings::endGroup();

    // Without the blockers, setText would run slotEmailChanged, which would encrypt the loaded
    // cipher text again and store the result.
    const QSignalBlocker addressBlocker(theEmailLE), titleBlocker(theEmailTitleLE),
        passwordBlocker(theEmailPasswdLE), portBlocker(theEmailPortSB);
    theEmailLE->setText(address);
    theEmailTitleLE->setText(title);
    theEmailPasswdLE->setText(password);
    theEmailPortSB->setValue(port);
}

void PrefAdditionalServicePage::slotEmailChanged(const QString&)
{
    const QObject* source = sender();
    // A direct call has no sender. Returning before beginGroup keeps the group calls paired.
    if (!source)
        return;
    const QString name = source->objectName();
    RkAppSettings::beginGroup(QStringLiteral("Email"));
    // The field is told by its object name, so renaming a widget in the form without changing this
    // chain would stop its value from being stored.
    if (name == QLatin1String("theEmailLE")) {
        RkAppSettings::setValue(QStringLiteral("EmailAddress"), theEmailLE->text());
    } else if (name == QLatin1String("theEmailTitleLE")) {
        RkAppSettings::setValue(QStringLiteral("EmailTitle"), theEmailTitleLE->text());
    } else if (name == QLatin1String("theEmailPasswdLE")) {
        QString key = RkAppSettings::getAesKey();
        RkAppSettings::setValue(QStringLiteral("EmailPassword"),
                                emailcipher::encryptPassword(theEmailPasswdLE->text(), key));
        key.fill(QChar(0));
    } else if (name == QLatin1String("theEmailPortSB")) {
        // Stored as text; slotProfileChanged reads it back with toInt.
        RkAppSettings::setValue(QStringLiteral("EmailPort"), theEmailPortSB->text());
    }
    RkAppSettings::endGroup();
}
