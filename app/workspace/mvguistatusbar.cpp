/*
 * Ties three combo boxes and a scale bar to the device-set manager, the editor and the settings. A
 * picked device set or objective goes to MvDeviceSetManager, whose signalDeviceSetModified in turn
 * refreshes the boxes; m_busy is set around the bar's own calls so that signals raised by them are
 * ignored. Changes of scale, medium, profile, ruler unit, objective or bar width end in
 * slotUpdateScaleBar, which chooses a new length. The user text is written into a packet before
 * saving and taken from one before loading, through the two metadata slots.
 */
#include "mvguistatusbar.h"
#include "mvdialogs.h"

#include "mvdevicesetmanager.h"
#include "mvgsmanipscaleruler.h"
#include "mvgsscaleruler.h"
#include "mvguicustomstatbox.h"
#include "mvguimainwindowbase.h"
#include "mvlookhelpers.h"
#include "mvpopupcombo.h"
#include "mvscale.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTextDocument>
#include <QUndoStack>

namespace {

// The two masks share no bits, so slotDeviceSetModified can take either path or both: 0x402 gives
// 0x002 under the first and 0x400 under the second, which reloads the lists and then selects the
// objective.
constexpr int kReloadFlags = 0x3CE;
constexpr int kObjectiveFlag = 0x400;
// Counts all entries of the box, so "- Delete" and the separator take two of the 13 places.
constexpr int kMaxUserTexts = 13;
constexpr int kHelpSeconds = 10;

const char* const kDefaultDescription = "Image created by Veltrona KESTRIX software";

} // namespace

MvGuiStatusBar::MvGuiStatusBar(QWidget* mainWindow, QUndoStack* undoStack)
    : QWidget(mainWindow), m_mainWindow(mainWindow)
{
    m_form.setupUi(this);
    m_scaleManipulator = new MvGsManipScaleRuler(this, undoStack);

    // The factor has to be read before any size is set. The loop reaches only the form's widgets;
    // the boxes added further down do not exist yet and multiply their own sizes by it.
    m_factor = readScalingFactor();
    scaleWidgetSize(this, m_factor);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        scaleWidgetSize(child, m_factor);
        scaleWidgetTree(child, m_factor, false, true);
    }
    setStyleSheet(buildScaledStyleSheet(m_factor));

    const QSize boxSize(int(180 * m_factor), int(16 * m_factor));
    m_userTextBox = new MvGuiCustomStatBox(MvGuiCustomStatBox::UserText, m_factor, this);
    m_userTextBox->setObjectName(QStringLiteral("StatusBarUserText"));
    m_userTextBox->setFixedSize(boxSize);
    m_userTextBox->setStyleSheet(m_userTextBox->styleSheet() + QStringLiteral("QComboBox {background: white;}"));
    m_form.cbTextHorizontalLayout->addWidget(m_userTextBox);
    m_form.statLbl->setPixmap(icon(QStringLiteral("text-status")));

    m_deviceBox = new MvGuiCustomStatBox(MvGuiCustomStatBox::DeviceSet, m_factor, this);
    m_deviceBox->setObjectName(QStringLiteral("theCBCamera"));
    m_deviceBox->setEditable(false);
    m_deviceBox->setFixedSize(boxSize);
    m_form.cbHorizontalLayout->addWidget(m_deviceBox);
    m_form.cameraLbl->setPixmap(icon(QStringLiteral("microscope")));
    m_form.magnificationLbl->setPixmap(icon(QStringLiteral("scale-10")));

    m_magnificationBox = new MvPopUpCombo(this);
    m_magnificationBox->setObjectName(QStringLiteral("theCBMagnification"));
    auto* list = new QListView(m_magnificationBox);
    list->setObjectName(QStringLiteral("thelistVwMagnification"));
    list->setContentsMargins(8, 8, 8, 8);
    list->setSpacing(0);
    list->setFrameShadow(QFrame::Plain);
    m_magnificationBox->setView(list);
    m_magnificationBox->setEditable(false);
    m_magnificationBox->setFixedSize(int(100 * m_factor), int(16 * m_factor));
    m_form.cbMagnifierHorizontalLayout->addWidget(m_magnificationBox);

    // The label's fixed width cuts the visible length.
    QPixmap bar(10000, int(7 * m_factor));
    bar.fill(QColor(0x00, 0xAB, 0xFF));
    m_form.theScaleBar->setPixmap(bar);
    m_form.theScaleBar->hide();

    // textActivated is emitted for a user's choice only, so setCurrentIndex and setCurrentText in
    // the reload methods do not come back into these slots.
    connect(m_magnificationBox, &QComboBox::textActivated, this,
            &MvGuiStatusBar::slotMagnificationActivated);
    connect(m_deviceBox, &QComboBox::textActivated, this,
            &MvGuiStatusBar::slotDeviceSelected);
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified, this,
            &MvGuiStatusBar::slotDeviceSetModified);
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalMetadataAboutToSave, this, &MvGuiStatusBar::slotMetadataAboutToSave);
    connect(center, &RkSignalCenter::signalMetadataAboutToLoad, this, &MvGuiStatusBar::slotMetadataAboutToLoad);
    connect(center, &RkSignalCenter::signalMediaLoaded, this, &MvGuiStatusBar::slotUpdateScaleBar);
    connect(RkGsEditor::getInstance(), &RkGsEditor::scaleChanged, this, &MvGuiStatusBar::slotUpdateScaleBar);
    connect(m_userTextBox, &QComboBox::textActivated, this,
            &MvGuiStatusBar::slotCurrentIndexChanged);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &MvGuiStatusBar::slotUpdateScaleBar);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet, this,
            &MvGuiStatusBar::slotSettingsValueSet);
    // The box installed its own filter in its constructor. Qt runs the filter installed last
    // first, so the bar sees a key press before the box does.
    m_userTextBox->installEventFilter(this);

    const QColor black(QRgb(0x000000)), blue(QRgb(0x005CA9)), cyan(QRgb(0x008ECF)), green(QRgb(0x00A64A)),
        yellow(QRgb(0xFFED00)), orange(QRgb(0xF07D24)), red(QRgb(0xE3000F)), brown(QRgb(0xB08206)),
        grey(QRgb(0x313131));
    // reloadObjectiveList looks names up exactly, so the keys need the manager's spelling, decimal
    // comma included: "6,3x" is found, while "6.3x" would give a default QColor.
    m_objectiveColors = {{QStringLiteral("150x"), black}, {QStringLiteral("100x"), black},
                         {QStringLiteral("63x"), blue},   {QStringLiteral("50x"), cyan},
                         {QStringLiteral("40x"), cyan},   {QStringLiteral("32x"), green},
                         {QStringLiteral("25x"), green},  {QStringLiteral("20x"), green},
                         {QStringLiteral("16x"), green},  {QStringLiteral("10x"), yellow},
                         {QStringLiteral("6,3x"), orange}, {QStringLiteral("5x"), red},
                         {QStringLiteral("4x"), red},     {QStringLiteral("2,5x"), brown},
                         {QStringLiteral("1,25x"), grey}, {QStringLiteral("1x"), grey}};
    // Comes last because it reads the boxes and, through reloadObjectiveList, the colour map.
    setHelpTexts();
}

MvGuiStatusBar::~MvGuiStatusBar() = default;

QPixmap MvGuiStatusBar::icon(const QString& name) const
{
    return QPixmap(QStringLiteral(":/morvaleresources/%0%1.png").arg(name, buildScaleSuffix(m_factor)));
}

QString MvGuiStatusBar::objectiveIconPath(const QString& objective, double factor)
{
    QString name = objective;
    // A slash would split the resource path: "10x/0,3" becomes "scale-10x-0,3" plus the suffix.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral(":/morvaleresources/scale-%0%1.png").arg(name, buildScaleSuffix(factor));
}

void MvGuiStatusBar::showHelpText(const QString& text, int seconds)
{
    if (auto* window = dynamic_cast<MvGuiMainWindowBase*>(m_mainWindow))
        window->displayHelpText(text, seconds);
}

QString MvGuiStatusBar::noDeviceHelp()
{
    return tr("Device choice box: Before use of this box the device/camera has to be "
              "configured.To start configuration procedure press into device field now");
}

void MvGuiStatusBar::setHelpTexts()
{
    m_userTextBox->setToolTip(tr("Helpbar_Description data "));
    m_userTextBox->setStatusTip(tr("Helpbar_Description data "));
    m_userTextBox->updateDeleteEntry();
    if (m_deviceBox->count() > 0) {
        m_deviceBox->setToolTip(tr("Helpbar_Camera selected"));
        m_deviceBox->setStatusTip(tr("Helpbar_Camera selected"));
    } else {
        m_deviceBox->setToolTip(tr("No camera found"));
        m_deviceBox->setStatusTip(noDeviceHelp());
    }
    m_magnificationBox->setToolTip(tr("Helpbar_MAgnification "));
    m_magnificationBox->setStatusTip(tr("Helpbar_MAgnification "));
    m_form.theScaleBar->setToolTip(tr("Helpbar_Scale func"));
    reloadObjectiveList();
    m_form.retranslateUi(this);
}

void MvGuiStatusBar::reloadDeviceList()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    m_deviceBox->clear();
    m_deviceBox->addItems(devices->getValidDeviceSets());
    if (m_deviceBox->count() > 0) {
        m_deviceBox->setEnabled(true);
        // The status tip too: the help panel shows it, and one set while no set was listed would
        // still say that the camera has to be configured first.
        m_deviceBox->setToolTip(tr("Helpbar_Camera selected"));
        m_deviceBox->setStatusTip(tr("Helpbar_Camera selected"));
        const QString active = devices->getActiveDeviceSetName();
        // The box is not editable, so a name that is not listed changes nothing and the selection
        // stays as it is.
        if (!active.isEmpty())
            m_deviceBox->setCurrentText(active);
    } else {
        // The placeholder is an ordinary entry, so disabling the box is what keeps it from being
        // picked as a device set.
        m_deviceBox->addItem(tr("No device"));
        m_deviceBox->setEnabled(false);
        m_deviceBox->setToolTip(tr("No camera found"));
        m_deviceBox->setStatusTip(noDeviceHelp());
    }
}

void MvGuiStatusBar::reloadObjectiveList()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    m_magnificationBox->clear();
    const QStringList names = devices->getCalibratedObjectiveNames();
    if (!names.isEmpty()) {
        QPixmap decoration(scaleSize(QSize(8, 9), m_factor));
        for (const QString& name : names) {
            decoration.fill(m_objectiveColors.value(name));
            m_magnificationBox->addItem(QIcon(decoration), name);
        }
    }
    const QString current = devices->getCurrentObjective();
    if (!current.isEmpty()) {
        // There are three cases. A listed objective is selected. One that is not listed but has a
        // positive calibration stays current in the manager. One that is neither listed nor
        // calibrated is replaced: the manager is given the entry the box shows after refilling,
        // with m_busy set so that this does not start another reload.
        const int index = m_magnificationBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            m_magnificationBox->setCurrentIndex(index);
        } else if (devices->getMeasurementCalibration(current, -1) <= 0 && m_magnificationBox->currentIndex() >= 0) {
            m_busy = true;
            devices->setCurrentObjective(m_magnificationBox->currentText());
            m_busy = false;
        }
    }
    // Added only after the step above, so that "no lens" cannot be handed to the manager there as
    // an objective.
    if (m_magnificationBox->count() == 0) {
        m_magnificationBox->addItem(tr("no lens"));
        m_form.theScaleValue->setText(tr("no calibration data"));
    }
    slotUpdateScaleBar();
}

void MvGuiStatusBar::slotDeviceSelected(const QString& aName)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Signals raised during activation would reload the lists halfway through;
    // slotDeviceSetModified ignores them while the flag is set, and reloadObjectiveList below does
    // the work afterwards.
    m_busy = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const RkAppStatus status = devices->activateDeviceSet(aName);
    if (status.isError()) {
        // The wait cursor goes before the warning waits for the user. Qt stacks override cursors,
        // so each branch has to restore exactly once.
        QGuiApplication::restoreOverrideCursor();
        MvDialogs::warning(m_mainWindow, tr("Device activation failed"),
                             tr("Cannot activate device. Check if it was properly installed."), QMessageBox::Ok);
        const QString active = devices->getActiveDeviceSetName();
        if (!active.isEmpty())
            m_deviceBox->setCurrentText(active);
    } else {
        reloadObjectiveList();
        QGuiApplication::restoreOverrideCursor();
    }
    m_busy = false;
}

void MvGuiStatusBar::slotDeviceSetModified(int aFlags)
{
    if (m_busy)
        return;
    if (aFlags & kReloadFlags) {
        reloadDeviceList();
        reloadObjectiveList();
    }
    if (aFlags & kObjectiveFlag) {
        const QString current = MvDeviceSetManager::getInstance()->getCurrentObjective();
        const int index = m_magnificationBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!current.isEmpty() && index >= 0)
            m_magnificationBox->setCurrentIndex(index);
        // Live frames take the new objective's calibration.
        slotUpdateScaleBar();
    }
}

void MvGuiStatusBar::slotMagnificationActivated(const QString& aName)
{
    const QString path = objectiveIconPath(aName, m_factor);
    // An objective without a picture of its own leaves the previous icon in place.
    if (QFile::exists(path))
        m_form.magnificationLbl->setPixmap(QPixmap(path));
    m_busy = true;
    MvDeviceSetManager::getInstance()->setCurrentObjective(aName);
    m_busy = false;
    slotUpdateScaleBar();
}

void MvGuiStatusBar::slotUpdateScaleBar()
{
    if (!RkShownCalibration::isCalibrated()) {
        m_form.theScaleBar->hide();
        m_form.theScaleValue->setText(tr("Not calibrated"));
        showHelpText(tr("Current media hasn't been calibrated"), kHelpSeconds);
        return;
    }
    showHelpText(QString(), 1);
    m_form.theScaleValue->setText(QStringLiteral("0000 00"));
    const double scale = RkGsEditor::getInstance()->scale();
    // Screen pixels divided by the scale give image pixels. With a layout 300 wide, a value label
    // 60 wide and a scale of 0.5 the room is 240 / 0.5 = 480, so calcScaleLength is given 192 and
    // 480. It also fills value and unit. A returned length of 400 image pixels then makes a bar of
    // 0.5 * 400 = 200 screen pixels.
    const double room = (m_form.theRightLayout->geometry().width() - m_form.theScaleValue->width()) / scale;
    float value = 0;
    QString unit;
    const double length = m_scaleManipulator->calcScaleLength(int(room / 2.5), int(room), value, unit);
    if (MvGsScaleRuler* ruler = m_scaleManipulator->getScaleRuler())
        m_scaleManipulator->updateDisplayValue(ruler, m_scaleManipulator->getValueNames().first(), false, true);
    if (length > 0) {
        m_form.theScaleBar->show();
        m_form.theScaleValue->show();
        m_form.theScaleBar->setFixedWidth(int(scale * length));
        // Six significant digits hide the float's rounding: 0.1f widened to double is about
        // 0.10000000149, yet it shows as 0.1.
        m_form.theScaleValue->setText(QString::number(double(value), 'g', 6) + unit);
    } else {
        m_form.theScaleBar->hide();
        m_form.theScaleValue->hide();
    }
}

void MvGuiStatusBar::slotSettingsValueSet(const QString& akey, const QVariant&)
{
    if (akey == QLatin1String("RulerUnit"))
        slotUpdateScaleBar();
}

void MvGuiStatusBar::slotMetadataAboutToSave(QDomDocument& doc, QDomElement& element)
{
    if (element.isNull())
        return;
    // Saving again replaces the description; without the removal, each save into the same element
    // would append another one.
    const QDomElement existing = element.firstChildElement(QStringLiteral("description"));
    if (!existing.isNull())
        element.removeChild(existing);
    QDomElement description = doc.createElement(QStringLiteral("description"));
    const QString text = m_userTextBox->currentText();
    // As a text node the description may hold characters such as ampersands, which Qt escapes when
    // the document is written. An empty box gives the default description, so the element always
    // has content.
    description.appendChild(doc.createTextNode(text.isEmpty() ? QLatin1String(kDefaultDescription) : text));
    element.appendChild(description);
}

void MvGuiStatusBar::slotMetadataAboutToLoad(QDomElement& element)
{
    const QDomElement image = element.firstChildElement(QStringLiteral("Image"));
    if (image.isNull())
        return;
    // The text is found by position and not by tag: the first child of "Image", then that child's
    // first node, so a first child holding "Cells" gives "Cells". QDom answers with null nodes
    // where something is missing, which ends in an empty string.
    const QString text = image.firstChild().firstChild().nodeValue();
    const int index = m_userTextBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        m_userTextBox->setCurrentIndex(index);
        return;
    }
    // Read from a file: the tool tip shows the text literally, never as rich text.
    m_userTextBox->addItem(text);
    m_userTextBox->setItemData(m_userTextBox->count() - 1, Qt::convertFromPlainText(text), Qt::ToolTipRole);
}

void MvGuiStatusBar::slotCurrentIndexChanged(const QString& aName)
{
    // Deleting takes two picks: a text chosen from the list is remembered in m_lastUserText, and a
    // later "- Delete" at index 0 removes it. After "Cells" and then "- Delete", "Cells" is gone;
    // a further "- Delete" finds nothing more of it unless it was listed twice.
    const int index = m_userTextBox->findText(aName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index > 0) {
        m_lastUserText = aName;
    } else if (index == 0) {
        // The pick has put "- Delete" into the edit field, and left there it would be saved as the
        // description by slotMetadataAboutToSave.
        m_userTextBox->clearEditText();
        if (m_lastUserText != QLatin1String("No Text")) {
            const int last = m_userTextBox->findText(m_lastUserText, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (last >= 0)
                m_userTextBox->removeItem(last);
        }
    }
}

bool MvGuiStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_userTextBox)
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return)
        return false;
    const QString text = m_userTextBox->currentText();
    m_userTextBox->addItem(text);
    m_userTextBox->setItemData(m_userTextBox->count() - 1, text, Qt::ToolTipRole);
    if (m_userTextBox->count() > kMaxUserTexts) {
        // From 13 entries the new text makes 14. Entry 3 goes, while "- Delete", the separator and
        // entry 2 stay, and the new text moves from index 13 to 12, where it is selected.
        m_userTextBox->removeItem(3);
        m_userTextBox->setCurrentIndex(12);
    }
    // Consumed, so that neither the box's own filter nor QComboBox handles the same Return again.
    return true;
}

void MvGuiStatusBar::resizeEvent(QResizeEvent* event)
{
    // The bar's length is chosen from the layout's width, so a resize needs a new one.
    slotUpdateScaleBar();
    event->accept();
}
