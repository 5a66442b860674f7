// Activation, expansion and the blocking rules between tools.
#include "mvtoolbase.h"

#include "mvguimainwindowbase.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvshowanimation.h"
#include "qshadowlabel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>

MvToolBase* MvToolBase::getTool(const QString& idName)
{
    for (MvToolBase* tool : qAsConst(theToolsList)) {
        if (tool->m_toolIdName == idName)
            return tool;
    }
    return nullptr;
}

const QList<MvToolBase*>& MvToolBase::getToolsList()
{
    return theToolsList;
}

MvToolBase* MvToolBase::findToolCaseInsensitive(const QString& idName)
{
    for (MvToolBase* tool : qAsConst(theToolsList)) {
        if (tool->m_toolIdName.compare(idName, Qt::CaseInsensitive) == 0)
            return tool;
    }
    return nullptr;
}

bool MvToolBase::isOwnId(const QString& idName) const
{
    return idName.compare(m_toolIdName, Qt::CaseInsensitive) == 0;
}

void MvToolBase::setToolName(const QString& name)
{
    m_toolName = name;
    if (m_nameLabel)
        m_nameLabel->setText(name);
    if (m_toolButton) {
        m_toolButton->setToolTip(name);
        m_toolButton->setStatusTip(name);
    }
}

int MvToolBase::getToolIndex() const
{
    if (!m_active || !m_mainWindow)
        return -1;
    QBoxLayout* tools = m_mainWindow->getToolsLayout();
    return tools ? tools->indexOf(m_panel) : -1;
}

bool MvToolBase::isResetVisible() const
{
    return m_resetLabel && m_resetLabel->isVisibleTo(m_titleBar);
}

void MvToolBase::setResetVisible(bool visible)
{
    if (m_resetLabel)
        m_resetLabel->setVisible(visible);
}

void MvToolBase::setArrow(const char* iconName)
{
    m_arrowLabel->setStyleSheet(buildLabelImageStyle(QLatin1String(iconName), readScalingFactor()));
}

void MvToolBase::updateWidgetsEnabled(bool enabled)
{
    if (m_toolButton)
        m_toolButton->setEnabled(enabled);
    if (m_guiWidget)
        m_guiWidget->setEnabled(enabled);
}

void MvToolBase::showExpandedAtOnce()
{
    const bool animated = m_animated;
    m_animated = false;
    {
        const QSignalBlocker blocker(this);
        slotShow(m_guiWidget->maximumHeight());
    }
    m_animated = animated;
}

void MvToolBase::slotActivate(bool anActivate)
{
    if (!anActivate && m_noDeactivationByButton && sender() == m_toolButton) {
        const QSignalBlocker blocker(m_toolButton);
        m_toolButton->setChecked(true);
        return;
    }
    if (anActivate == m_active || (anActivate && !m_enabled))
        return;

    m_active = anActivate;
    if (m_toolButton) {
        const QSignalBlocker blocker(m_toolButton);
        m_toolButton->setChecked(anActivate);
    }

    QBoxLayout* tools = m_mainWindow ? m_mainWindow->getToolsLayout() : nullptr;
    if (anActivate) {
        if (m_guiWidget && tools) {
            tools->insertWidget(0, m_panel, 0, Qt::AlignTop);
            m_panel->show();
            slotExpandGui(true);
            if (m_expanded)
                showExpandedAtOnce();
        }
        switchOffListedTools();
        blockListedTools(true);
    } else {
        if (tools)
            tools->removeWidget(m_panel);
        m_panel->hide();
        m_titleBar->setFrameShadow(QFrame::Raised);
        m_bodyFrame->setFixedHeight(0);
        setArrow("arrow-right");
        m_bodyFrame->hide();
        blockListedTools(false);
    }
    emit toolActivated(anActivate);
}

void MvToolBase::switchOffListedTools()
{
    for (const QString& idName : qAsConst(m_toolsToSwitchOff)) {
        if (isOwnId(idName))
            continue;
        if (MvToolBase* tool = findToolCaseInsensitive(idName))
            tool->slotActivate(false);
    }
}

void MvToolBase::blockListedTools(bool block)
{
    for (const QString& idName : qAsConst(m_toolsToDisable)) {
        if (isOwnId(idName))
            continue;
        if (MvToolBase* tool = findToolCaseInsensitive(idName))
            tool->setBlocked(block);
    }
}

void MvToolBase::setBlocked(bool block)
{
    m_blockCount = block ? m_blockCount + 1 : qMax(0, m_blockCount - 1);
    m_blocked = m_blockCount > 0;
    if (m_enabled)
        updateWidgetsEnabled(!m_blocked);
}

void MvToolBase::setEnabled(bool aEnabled, bool aDeactivate)
{
    if (m_blocked) {
        m_enabled = aEnabled;
        return;
    }
    if (!aEnabled && aDeactivate && m_active)
        slotActivate(false);
    m_enabled = aEnabled;
    updateWidgetsEnabled(aEnabled);
    if (m_guiWidget && m_expanded)
        showExpandedAtOnce();
}

void MvToolBase::slotExpandGui(bool anExpand)
{
    if (!m_guiWidget || anExpand == m_expanded)
        return;
    if (!m_active || !isEnabled()) {
        m_expanded = anExpand;
        return;
    }
    m_titleBar->setFrameShadow(anExpand ? QFrame::Sunken : QFrame::Raised);
    const int fullHeight = m_guiWidget->maximumHeight();
    if (!m_animated) {
        slotShow(anExpand ? fullHeight : 0);
        return;
    }
    auto* animation = new MvShowAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, &MvToolBase::slotShow);
    animation->setStartValue(anExpand ? 0 : fullHeight);
    animation->setEndValue(anExpand ? fullHeight : 0);
    animation->setDuration(250);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MvToolBase::slotShow(const QVariant& aHeight)
{
    if (!m_guiWidget)
        return;
    enum class Phase { BeginExpanding, Collapsed, Expanded, Between };
    const int height = aHeight.toInt();
    Phase phase = height == 0 ? Phase::Collapsed : Phase::Expanded;
    auto* animation = qobject_cast<MvShowAnimation*>(sender());
    if (animation && m_animated) {
        if (aHeight == animation->startValue() && height == 0)
            phase = Phase::BeginExpanding;
        else if (aHeight == animation->endValue())
            phase = height == 0 ? Phase::Collapsed : Phase::Expanded;
        else
            phase = Phase::Between;
    }

    m_bodyFrame->setFixedHeight(height);
    switch (phase) {
    case Phase::Collapsed:
        setArrow("arrow-right");
        m_bodyFrame->hide();
        m_expanded = false;
        emit guiExpanded(false);
        break;
    case Phase::BeginExpanding:
        m_bodyFrame->show();
        break;
    case Phase::Expanded:
        m_bodyFrame->show();
        setArrow("arrow-down");
        m_expanded = true;
        emit guiExpanded(true);
        break;
    case Phase::Between:
        break;
    }
}

void MvToolBase::toolTitleClicked()
{
    if (m_guiWidget)
        slotExpandGui(m_bodyFrame->maximumHeight() == 0);
}

bool MvToolBase::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_titleBar || event->type() != QEvent::MouseButtonRelease || !isEnabled())
        return false;
    const QPoint position = static_cast<QMouseEvent*>(event)->pos();
    if (m_arrowLabel->geometry().contains(position))
        toolTitleClicked();
    else if (m_resetLabel->geometry().contains(position) && m_resetLabel->isVisibleTo(m_titleBar))
        emit resetButtonClicked();
    return true;
}

void MvToolBase::setGuiWidget(QWidget* widget)
{
    if (!m_setUp || !m_bodyFrame->layout() || widget == m_guiWidget)
        return;
    if (m_guiWidget) {
        m_bodyFrame->layout()->removeWidget(m_guiWidget);
        QWidget* old = m_guiWidget;
        m_guiWidget = nullptr;
        setEnabled(false, false);
        delete old;
    }
    if (widget) {
        static_cast<QBoxLayout*>(m_bodyFrame->layout())->insertWidget(0, widget);
        m_guiWidget = widget;
    }
    if (m_expanded) {
        m_expanded = false;
        const QSignalBlocker blocker(this);
        slotExpandGui(true);
    }
}

void MvToolBase::removeGuiWidget()
{
    if (!m_setUp || !m_bodyFrame->layout())
        return;
    m_titleBar->setFrameShadow(QFrame::Raised);
    setArrow("arrow-right");
    m_bodyFrame->hide();
    m_bodyFrame->setFixedHeight(0);
    emit guiExpanded(false);
    if (m_guiWidget) {
        m_bodyFrame->layout()->removeWidget(m_guiWidget);
        delete m_guiWidget;
        m_guiWidget = nullptr;
    }
}
