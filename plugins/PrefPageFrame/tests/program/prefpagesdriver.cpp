/*
 * Walks the running program through its preferences dialog in a fixed series of steps, each with a
 * name, an action and a check. The steps build on each other: the menu opens the dialog, a
 * shortcut reopens it on another page, a setting is switched on, every page is grabbed, and
 * cancelling must undo the setting. Checks leave what they found in m_detail. Environment
 * variables name the folder for the pictures and the two files through which the grabbing step
 * signals and waits.
 */
#include "prefpagesdriver.h"

#include "mvguimainwindowbase.h"
#include "rkappsettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QAction>
#include <QStackedLayout>

namespace {

// The order is that of both the menu entries and the list rows, and the steps rely on it: row 2 is
// Storage Options, row 4 is Status Bar.
const QStringList kTitles{"General", "Local camera", "Storage Options", "Device Configuration", "Status Bar",
                          "Elements of Style", "Additional Services"};

// The menu bar may live outside the main window's children.
QMenu* preferencesMenu(QWidget*)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        // The title may contain an ampersand marking its access key, which is removed from the
        // returned copy before comparing.
        if (menu && menu->title().remove(QLatin1Char('&')) == QLatin1String("Preferences"))
            return menu;
    }
    return nullptr;
}

// Samples every third pixel in both directions, which is enough to tell a drawn page from a blank
// one, though a detail between the samples goes unnoticed. The image must have at least one pixel.
bool uniform(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

PrefPagesDriver::PrefPagesDriver() : MvProgramStepDriver(QStringLiteral("PrefPagesDriver"), "PREFPAGES_DRIVER_LOG")
{
}

QDialog* PrefPagesDriver::dialog() const
{
    return m_window ? qobject_cast<QDialog*>(m_window->getPreferencesDialog()) : nullptr;
}

int PrefPagesDriver::currentRow() const
{
    return m_window ? m_window->getPreferencesPageList()->currentRow() : -1;
}

void PrefPagesDriver::buildSteps()
{
    const QString shots = qEnvironmentVariable("PREFPAGES_SHOTS");
    m_steps << Step{"menu lists the pages", [] {},
                    [this] {
                        QMenu* menu = preferencesMenu(m_window);
                        QStringList texts;
                        // A missing menu counts as one without entries, so the check fails instead
                        // of using a null pointer.
                        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                            texts << action->text();
                        m_detail = texts.join(QLatin1Char(','));
                        return texts == kTitles;
                    }};
    // The action uses the menu without a null check and so depends on the menu that the step
    // before looks for.
    m_steps << Step{"menu opens General", [this] { preferencesMenu(m_window)->actions().first()->trigger(); },
                    [this] {
                        QListWidget* list = m_window->getPreferencesPageList();
                        QStringList rows;
                        // Compares whatsThis, which holds the untranslated title, so the result
                        // does not depend on the language of the list.
                        for (int row = 0; row < list->count(); ++row)
                            rows << list->item(row)->whatsThis();
                        m_detail = rows.join(QLatin1Char(','));
                        return dialog() && dialog()->isVisible() && rows == kTitles && currentRow() == 0;
                    }};
    m_steps << Step{"shortcut opens Storage Options",
                    [this] {
                        // Closes the dialog first, so that finding it visible afterwards proves
                        // that the action opened it.
                        dialog()->reject();
                        // The key belongs to the menu's storage entry, which the window carries too.
                        for (QAction* action : m_window->actions() + m_window->findChildren<QAction*>()) {
                            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_O)) {
                                action->trigger();
                                // The same action can be in both lists, so the search stops after
                                // triggering it once.
                                break;
                            }
                        }
                    },
                    [this] {
                        m_detail = QStringLiteral("row %1").arg(currentRow());
                        return dialog()->isVisible() && currentRow() == 2;
                    }};
    m_steps << Step{"status bar on",
                    [this] {
                        // Row 4 is the Status Bar page. The step leaves the setting on, which
                        // gives the cancel step at the end something to restore.
                        m_window->getPreferencesPageList()->setCurrentRow(4);
                        dialog()->findChild<QRadioButton*>(QStringLiteral("imgOnRadBttn"))->click();
                    },
                    [] { return RkAppSettings::value(QStringLiteral("SB_Settings_Image")).toBool(); }};
    m_steps << Step{"pages grabbed",
                    [this, shots] {
                        QList<QImage> grabs;
                        QListWidget* list = m_window->getPreferencesPageList();
                        for (int row = 0; row < list->count(); ++row) {
                            list->setCurrentRow(row);
                            const QImage grab = dialog()->grab().toImage();
                            grab.save(QStringLiteral("%1/page%2.png").arg(shots).arg(row));
                            // A page that was not drawn shows up as a single colour, and a row
                            // that did not switch the stack as a repeat of an earlier grab.
                            // Comparing the sizes in pixels fits a device pixel ratio of 1; at 2
                            // the grab would be twice as large as the dialog.
                            if (uniform(grab) || grabs.contains(grab) || grab.size() != dialog()->size())
                                m_detail += QStringLiteral("page %1 uniform, repeated or sized wrongly; ").arg(row);
                            grabs << grab;
                        }
                        list->setCurrentRow(0);
                        // Opening for writing creates an empty file, whose existence is the
                        // request. The check then holds only once the file named by
                        // PREFPAGES_SHOT_DONE exists, which nothing in these steps creates.
                        QFile request(qEnvironmentVariable("PREFPAGES_SHOT_REQUEST"));
                        request.open(QIODevice::WriteOnly);
                    },
                    [this] { return m_detail.isEmpty() && QFile::exists(qEnvironmentVariable("PREFPAGES_SHOT_DONE")); }};
    m_steps << Step{"cancel restores the profile",
                    [this] { dialog()->reject(); },
                    [this] {
                        auto* off = dialog()->findChild<QRadioButton*>(QStringLiteral("imgOffRadBttn"));
                        m_detail = QStringLiteral("visible %1, off %2").arg(dialog()->isVisible()).arg(off->isChecked());
                        // Cancelling must undo the change in three places: the button shows off
                        // again, the stored value is false, and the temporary settings file is
                        // gone. The dialog is only hidden, so its buttons can still be looked up.
                        return !dialog()->isVisible() && off->isChecked()
                               && !RkAppSettings::value(QStringLiteral("SB_Settings_Image"), false).toBool()
                               && !QFile::exists(RkAppSettings::getAppDataPath() + QStringLiteral("/tempsettings.ini"));
                    }};
}
