/*
 * Shows one filter's check boxes, reset button and controls, and hands user input to the
 * manipulator together with the filter index. The panel comes up in steps: the constructor builds
 * the form, setFilterWidget adds the controls, and setManipulator makes the connections. Kernel
 * state comes back through setAnimationOn and setFilterOn, while signals from the signal center
 * lock and unlock the panel around playback.
 */
#include "rkguiimagefilter.h"

#include "rkfiltermanipulator.h"
#include "rkguiimagefilterui.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

RkGuiImageFilter::RkGuiImageFilter(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_form(std::make_unique<RkGuiImageFilterUI>())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    m_form->setupUi(this);
    resizeToMinimum();
    enableAnimationForMedium();
}

// Defined here because unique_ptr needs the complete RkGuiImageFilterUI to delete it.
RkGuiImageFilter::~RkGuiImageFilter() = default;

void RkGuiImageFilter::resizeToMinimum()
{
    // Each dimension takes the larger value: a hint of 300 x 120 gives 300 x 188.
    resize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(minimumSizeHint()));
}

void RkGuiImageFilter::enableAnimationForMedium()
{
    m_form->theGrBoxAnimation->setEnabled(RkKernelData::getInstance()->getMediaInfo().isVideoFile());
}

void RkGuiImageFilter::setFilterWidget(QWidget* widget)
{
    if (m_filterWidget || !widget)
        return;
    m_filterWidget = widget;
    m_form->gridLayout->addWidget(widget, 1, 0, 1, 3);
    // The added controls can raise the minimum size hint.
    resizeToMinimum();
}

void RkGuiImageFilter::setManipulator(RkFilterManipulator* manipulator, int index)
{
    if (m_manipulator || !manipulator)
        return;
    m_manipulator = manipulator;
    m_filterIndex = index;
    // Connected only now, so the slots behind the boxes and the button can use m_manipulator
    // without a null test.
    connect(m_form->theChBAnimOn, &QCheckBox::toggled, this, &RkGuiImageFilter::slotAnimOnToggled);
    connect(m_form->theChBFilterOn, &QCheckBox::toggled, this, &RkGuiImageFilter::slotFilterOnToggled);
    connect(m_form->thePbAnimReset, &QPushButton::clicked, this, &RkGuiImageFilter::slotAnimResetClicked);
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalPlayoutStarted, this, &RkGuiImageFilter::slotPlayoutStartedInKernel);
    connect(center, &RkSignalCenter::signalFrameReadyStop, this, &RkGuiImageFilter::slotFrameReadyStopInKernel);
    connect(center, &RkSignalCenter::signalMediaLoaded, this, &RkGuiImageFilter::slotMediaLoadedInKernel);
}

void RkGuiImageFilter::setAnimationOn(bool on)
{
    // Without the blocker, toggled would come back as a user action and could push another
    // command.
    const QSignalBlocker blocker(m_form->theChBAnimOn);
    m_form->theChBAnimOn->setChecked(on);
}

void RkGuiImageFilter::setFilterOn(bool on)
{
    const QSignalBlocker blocker(m_form->theChBFilterOn);
    m_form->theChBFilterOn->setChecked(on);
}

bool RkGuiImageFilter::isAnimationOn() const
{
    return m_form->theChBAnimOn->isChecked();
}

void RkGuiImageFilter::slotGuiControlsChanged()
{
    if (m_manipulator)
        m_manipulator->filterGuiChanged(m_filterIndex);
}

void RkGuiImageFilter::languageChange()
{
    m_form->retranslateUi(this);
}

void RkGuiImageFilter::slotFilterOnToggled(bool aOn)
{
    m_manipulator->enableFilter(m_filterIndex, aOn);
}

void RkGuiImageFilter::slotAnimOnToggled(bool aOn)
{
    m_manipulator->changeFilterAnimationState(m_filterIndex, aOn, false);
}

void RkGuiImageFilter::slotAnimResetClicked()
{
    // When the box agrees with the object, passing its state leaves the animation switch alone and
    // only the reset runs.
    m_manipulator->changeFilterAnimationState(m_filterIndex, isAnimationOn(), true);
}

void RkGuiImageFilter::slotFrameReadyStopInKernel(qint64)
{
    setEnabled(true);
    // Qt keeps an explicitly disabled child disabled when its parent is enabled, so the controls
    // need their own call.
    if (m_filterWidget)
        m_filterWidget->setEnabled(true);
}

void RkGuiImageFilter::slotPlayoutStartedInKernel(qint64)
{
    // An animated filter's controls follow the frames while the video plays.
    if (!isAnimationOn())
        return;
    setEnabled(false);
    if (m_filterWidget)
        m_filterWidget->setEnabled(false);
}

void RkGuiImageFilter::slotMediaLoadedInKernel()
{
    enableAnimationForMedium();
}
