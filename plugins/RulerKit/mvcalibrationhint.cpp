#include "mvcalibrationhint.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

QScrollArea* scrollAreaOf(QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            return scroll;
    }
    return nullptr;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("MvMeasurementToolPlugin", text);
}

} // namespace

void showCalibrationHint(QWidget* dialog, QWidget* page)
{
    QPushButton* calibrate = page ? page->findChild<QPushButton*>(QStringLiteral("calibrateNowBttn")) : nullptr;
    if (calibrate) {
        calibrate->setFocus(Qt::OtherFocusReason);
        if (QScrollArea* scroll = scrollAreaOf(calibrate)) {
            scroll->ensureWidgetVisible(calibrate);
            // The page may be laid out only once the dialog shows.
            QPointer<QPushButton> button(calibrate);
            QTimer::singleShot(0, scroll, [scroll, button] {
                if (button)
                    scroll->ensureWidgetVisible(button);
            });
        }
    }
    const QString name = QStringLiteral("measurementCalibrationHint");
    if (auto* earlier = dialog ? dialog->findChild<QMessageBox*>(name) : nullptr)
        earlier->close();
    auto* box = new QMessageBox(QMessageBox::Information, tr("Measurement"),
                                tr("Measuring needs a calibration of the current objective.\n"
                                   "Choose the objective under \"Measurement\", press \"Calibrate\", draw a line "
                                   "over an object of known size in the image and enter its size."),
                                QMessageBox::Ok, dialog);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Read before the page is used: Return answers the hint, not the Calibrate button behind it,
    // and the hint cannot stay behind when Calibrate hides the preferences for the image.
    box->setWindowModality(Qt::WindowModal);
    box->setDefaultButton(QMessageBox::Ok);
    // The hint goes with the preferences it explains.
    if (auto* preferences = qobject_cast<QDialog*>(dialog))
        QObject::connect(preferences, &QDialog::finished, box, &QWidget::close);
    box->show();
    box->raise();
    box->activateWindow();
}
