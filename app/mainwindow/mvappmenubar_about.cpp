#include "mvappmenubar.h"

#include "guilookconstants.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QChar kRegistered(0x00AE);

QString licensesText(const QString& htmlFile)
{
    const QFileInfo file(htmlFile.isEmpty()
                             ? QCoreApplication::applicationDirPath() + QStringLiteral("/../licenses/licenses.html")
                             : htmlFile);
    QFile html(file.absoluteFilePath());
    if (!html.open(QIODevice::ReadOnly))
        return MvAppMenuBar::tr("Error: License file not found in installation location.");
    // A page may leave out either marker: QString::arg would warn about the missing one.
    return QString::fromUtf8(html.readAll())
        .replace(QLatin1String("%1"), QString::fromLatin1(qVersion()))
        .replace(QLatin1String("%2"), file.absolutePath());
}

} // namespace

QDialog* MvAppMenuBar::createAboutDialog()
{
    auto* dialog = new QDialog;
    dialog->setWindowTitle(tr("About") + kRegistered);
    auto* column = new QVBoxLayout(dialog);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* picture = new QLabel(dialog);
    picture->setPixmap(QPixmap(QStringLiteral(":/morvaleresources/about.png")));
    top->addWidget(picture);
    auto* lines = new QVBoxLayout;
    lines->addWidget(new QLabel(RkAppSettings::getProgramName() + kRegistered, dialog));
    lines->addWidget(new QLabel(tr("Version:") + QLatin1Char(' ') + RkAppSettings::getProgramVersion() +
                                    QLatin1Char(' ') + QSysInfo::prettyProductName() + QStringLiteral(" (64 bit)"),
                                dialog));
    lines->addWidget(new QLabel(GuiLookConstants::getInstance()->getAboutText(), dialog));
    top->addLayout(lines);
    column->addLayout(top);

    auto* bottom = new QHBoxLayout;
    auto* licenses = new QPushButton(tr("Licenses ..."), dialog);
    connect(licenses, &QPushButton::clicked, dialog, [] {
        QScopedPointer<QDialog> page(createLicensesDialog());
        page->exec();
    });
    bottom->addWidget(licenses);
    bottom->addStretch();
    auto* close = new QPushButton(tr("Close"), dialog);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    bottom->addWidget(close);
    column->addLayout(bottom);
    return dialog;
}

QDialog* MvAppMenuBar::createLicensesDialog(const QString& htmlFile)
{
    auto* dialog = new QDialog;
    dialog->setWindowTitle(tr("Licenses"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QTextEdit(dialog);
    text->setReadOnly(true);
    text->setHtml(licensesText(htmlFile));
    layout->addWidget(text);
    return dialog;
}

void MvAppMenuBar::slotAboutDlg()
{
    QScopedPointer<QDialog> dialog(createAboutDialog());
    dialog->exec();
}
