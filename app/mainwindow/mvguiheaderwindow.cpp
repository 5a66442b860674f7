/*
 * Builds the strip above the image and keeps its icons and zoom text in step with the scene
 * editor. The constructor lays out the form, scales it, loads the icons, creates the two
 * manipulators, connects the signals and then runs the mode slot once to install the first tool.
 * After that the tool button swaps the editor's manipulator, the fit button asks the zoom
 * manipulator for another mode, and the editor's scaleChanged signal updates the icons and the
 * percentage. isOneToOne() is the shared test behind these choices.
 */
#include "mvguiheaderwindow.h"

#include "guilookconstants.h"
#include "mvgsmanippointer.h"
#include "mvrkgsmanipzoom.h"
#include "mvscale.h"
#include "rkgseditor.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace {

// The picture in the button's size; the disabled form where the header has one.
QIcon headerIcon(const char* normal, const char* disabled, const QString& suffix, const QSize& size)
{
    // The two-argument arg() fills both places in one pass: "rec" with a suffix "X" gives
    // ":/morvaleresources/recX.png".
    const QString path = QStringLiteral(":/morvaleresources/%1%2.png");
    QIcon icon;
    icon.addFile(path.arg(QLatin1String(normal), suffix), size, QIcon::Normal);
    if (disabled)
        icon.addFile(path.arg(QLatin1String(disabled), suffix), size, QIcon::Disabled);
    return icon;
}

bool isOneToOne()
{
    // The scale is a floating-point product, so it is compared with a tolerance: 1.00005 counts as
    // 1:1, 1.001 does not.
    return std::abs(RkGsEditor::getInstance()->scale() - 1.0) <= 0.0001;
}

void setupButton(QToolButton* button, const QSize& size)
{
    button->setFixedSize(size);
    button->setIconSize(size);
}

} // namespace

MvGuiHeaderWindow::MvGuiHeaderWindow(MvRkGsView* view, QUndoStack* undoStack, QWidget* parent)
    : QWidget(parent)
{
    // The form's pointers have no initial values, so this must come before any use of m_form.
    m_form.setupUi(this);
    const double factor = readScalingFactor();
    scaleWidgetTree(this, factor, true, true);

    const GuiLookConstants* look = GuiLookConstants::getInstance();
    m_form.theFRRecBar->setContentsMargins(0, 0, 0, 0);
    // Set after the tree was scaled: these sizes already carry the factor and replace whatever the
    // scaling left.
    m_form.theFRRecBar->setFixedSize(
        scaleSize(QSize(look->getHeaderButtonWidth(), look->getHeaderButtonHeight()), factor));

    const QSize button = scaleSize(QSize(36, 24), factor);
    const QString suffix = buildScaleSuffix(factor);
    m_magnifierIcon = headerIcon("glass-on", "glass-disabled", suffix, button);
    m_handIcon = headerIcon("scroll", nullptr, suffix, button);
    m_pointerIcon = headerIcon("pointer", "pointer-disabled", suffix, button);
    m_recIcon = headerIcon("rec", "rec-disabled", suffix, button);
    m_stopIcon = headerIcon("stop", "stop-disabled", suffix, button);
    m_liveIcon = headerIcon("live", "live-disabled", suffix, button);
    m_oneToOneIcon = headerIcon("1-1", "1-1-disabled", suffix, button);
    m_fitIcon = headerIcon("fit-to-screen", "fit-to-screen-disabled", suffix, button);

    setupButton(m_form.m_moveButton, button);
    m_form.m_moveButton->setEnabled(true);
    m_form.m_recStopLiveButton->setContentsMargins(0, 0, 0, 0);
    setupButton(m_form.m_recStopLiveButton, button);
    m_form.m_recStopLiveButton->setIcon(m_liveIcon);
    setupButton(m_form.m_fitToScreenButton, button);
    m_form.m_fitToScreenButton->setIcon(m_oneToOneIcon);
    m_form.m_fitToScreenButton->setEnabled(true);

    for (QLabel* label : {m_form.m_liveFpsLabel, m_form.m_liveFpsValue, m_form.m_zoomLabel, m_form.m_zoomValue,
                          m_form.theRecLabel, m_form.theOffLineLabel})
        label->setFont(look->getMainFont());

    m_zoom = new MvRkGsManipZoom(view, this, undoStack);
    m_pointer = new MvGsManipPointer(view, this, undoStack);

    connect(m_form.m_moveButton, &QToolButton::clicked, this, &MvGuiHeaderWindow::slotModeButtonClicked);
    connect(m_form.m_fitToScreenButton, &QToolButton::clicked, this, &MvGuiHeaderWindow::slotZoomModeButtonClicked);
    connect(RkGsEditor::getInstance(), &QGraphicsObject::scaleChanged, this,
            &MvGuiHeaderWindow::slotEditorScaleChanged);

    // With the flag false the call below takes the branch that installs the pointer manipulator
    // and sets the flag to true. Both manipulators must exist by then.
    m_pointerActive = false;
    slotModeButtonClicked();
}

// The manipulators take themselves out of the editor when they go.
MvGuiHeaderWindow::~MvGuiHeaderWindow() = default;

void MvGuiHeaderWindow::slotModeButtonClicked()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (m_pointerActive) {
        editor->setManipulator(m_zoom);
        m_form.m_moveButton->setIcon(m_pointerIcon);
        m_pointerActive = false;
    } else {
        editor->setManipulator(m_pointer);
        // The button shows the tool that a click would bring, not the active one: the hand or
        // magnifier while the pointer works, the pointer while the zoom tool works.
        m_form.m_moveButton->setIcon(isOneToOne() ? m_handIcon : m_magnifierIcon);
        m_pointerActive = true;
    }
}

void MvGuiHeaderWindow::slotZoomModeButtonClicked()
{
    // Asks for the opposite of the present state: from 1:1 to fitted, from any other scale to 1:1.
    m_zoom->setZoomMode(isOneToOne() ? MvRkGsManipZoom::kFitToWindow : MvRkGsManipZoom::kOneToOne, 0, true);
}

void MvGuiHeaderWindow::refreshZoomMode()
{
    // The choice is the reverse of the one in slotZoomModeButtonClicked(), because here the mode
    // is applied again rather than toggled.
    m_zoom->setZoomMode(isOneToOne() ? MvRkGsManipZoom::kOneToOne : MvRkGsManipZoom::kFitToWindow, 0, true);
}

void MvGuiHeaderWindow::slotEditorScaleChanged()
{
    // The tool button changes only while the pointer is active; otherwise it shows the pointer
    // icon, which does not depend on the scale.
    if (!isOneToOne()) {
        if (m_pointerActive)
            m_form.m_moveButton->setIcon(m_magnifierIcon);
        m_form.m_fitToScreenButton->setIcon(m_oneToOneIcon);
    } else {
        if (m_pointerActive)
            m_form.m_moveButton->setIcon(m_handIcon);
        m_form.m_fitToScreenButton->setIcon(m_fitIcon);
        m_form.m_fitToScreenButton->setEnabled(true);
    }
    const double percent = RkGsEditor::getInstance()->scale() * 100.0;
    // Rounded to whole percent, so the text can read "100%" while isOneToOne() is false: a scale
    // of 0.996 gives 99.6 and shows as 100.
    m_form.m_zoomValue->setText(QStringLiteral("%1%").arg(percent, 0, 'f', 0));
}
