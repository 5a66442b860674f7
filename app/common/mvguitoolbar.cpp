// Construction, folding and scrolling of the tool bar.
#include "mvguitoolbar.h"

#include "guilookconstants.h"
#include "mvcommonframe.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvtoolboxshowanimation.h"
#include "qshadowcheckbox.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

const char kHelpCheckBoxStyle[] =
    "      QCheckBox::indicator:unchecked#helpcheckBox {image: url(:/morvaleresources/help-off%0.png); }"
    "       QCheckBox::indicator:checked#helpcheckBox  {image: url(:/morvaleresources/help-on%0.png); }"
    "       QCheckBox#helpcheckBox {spacing:7px; color: rgb(160, 160, 160); background-color: transparent; "
    "border:0px}    ";

QString flatFillStyle()
{
    return QStringLiteral("QToolButton{background: rgb(69,69,69);}  ") + GuiLookConstants::getInstance()->getFlatButtonStyle();
}

} // namespace

MvGuiToolBar::MvGuiToolBar(QWidget* parent) : QWidget(parent)
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    m_form.setupUi(this);
    m_factor = readScalingFactor();
    m_expandedWidth = int(180 * m_factor);
    m_iconSuffix = buildScaleSuffix(m_factor);
    m_form.verticalLayout_6->setContentsMargins(0, 1, 0, 0);

    setFoldButtonStyle(true, false);
    m_form.theTBLeft->setFixedWidth(look->getToolBarStripWidth());
    setArrowButtonsStyle();

    m_form.theFRHelpBar->setFixedHeight(40);
    for (QFrame* line : {m_form.toolBarline1, m_form.toolBarline2, m_form.toolBarline3})
        line->setFixedHeight(int(2 * m_factor));

    m_fillerStrip = new MvCommonFrame(this);
    m_fillerStrip->setMinimumSize(16, 112);
    m_fillerStrip->setMaximumSize(16, 112);
    m_fillerStrip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    QFont helpFont(QStringLiteral("Segoe semibold"));
    helpFont.setWeight(75);
    m_form.helpcheckBox->setFont(helpFont);
    m_form.helpcheckBox->setStyleSheet(buildScaledStyleSheet(m_factor) +
                                       QString::fromLatin1(kHelpCheckBoxStyle).replace(QLatin1String("%0"), m_iconSuffix));

    if (m_form.theTBLeft->width() < width()) {
        setFixedWidth(m_expandedWidth);
        setFoldButtonStyle(false, false);
    } else {
        setFixedWidth(m_form.theTBLeft->width());
    }

    m_form.theWTools->installEventFilter(this);
    m_form.theScAToolScroll->viewport()->installEventFilter(this);
    m_form.theTBLeft->installEventFilter(this);
    for (QToolButton* button : {m_form.theTBLeft, m_form.theTBUp, m_form.theTBDown})
        button->setAttribute(Qt::WA_Hover);
    connect(m_form.theTBUp, &QToolButton::pressed, this, &MvGuiToolBar::scrollDown);
    connect(m_form.theTBDown, &QToolButton::pressed, this, &MvGuiToolBar::scrollUp);
    connect(m_form.theTBLeft, &QToolButton::clicked, this, &MvGuiToolBar::slotFold);
    connect(m_form.helpcheckBox, &QCheckBox::stateChanged, this, &MvGuiToolBar::onClickHelpBarCheckBox);
    connect(m_fillerStrip, &MvCommonFrame::fold, this, &MvGuiToolBar::slotFold);

    m_fillerButton = new QToolButton(this);
    m_fillerButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_fillerButton->setMinimumSize(16, 40);
    m_fillerButton->setMaximumSize(16, 40);
    m_fillerButton->setStyleSheet(flatFillStyle());
    m_form.verticalLayout_7->insertWidget(1, m_fillerButton);
    m_form.theLBHelp->setStyleSheet(
        QStringLiteral("padding-top:-1px; padding-bottom:4px;font: Segoe UI, 14px; color : rgb(181,181,181);"));

    m_form.frame_2->hide();
    m_form.theTBUp->hide();
    m_form.theTBDown->hide();
    m_form.verticalLayout_7->insertWidget(1, m_fillerStrip);
    qApp->installEventFilter(this);

    scaleWidgetTree(this, m_factor, true, true);
    initializeGui();
}

MvGuiToolBar::~MvGuiToolBar()
{
    qApp->removeEventFilter(this);
}

void MvGuiToolBar::initializeGui()
{
    if (!RkAppSettings::getProfile()) {
        RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("No current profile!"),
                    QStringLiteral("MvGuiToolBar::initializeGui"))
            .logStatus();
        return;
    }
    if (RkAppSettings::value(QStringLiteral("ShowToolbar"), true).toBool()) {
        setFixedWidth(m_expandedWidth);
    } else {
        setFixedWidth(m_form.theTBLeft->width());
        setFoldButtonStyle(true, false);
    }
}

bool MvGuiToolBar::isFolded() const
{
    return m_form.theTBLeft->width() >= width();
}

QString MvGuiToolBar::arrowStyle(const QString& image, const QString& lookStyle, bool hover) const
{
    const QLatin1String open = hover ? QLatin1String("QToolButton {image: ") : QLatin1String("QToolButton { image: ");
    return open + QStringLiteral("url(:/morvaleresources/") + image + m_iconSuffix + QStringLiteral(".png);}") +
           lookStyle;
}

void MvGuiToolBar::setFoldButtonStyle(bool leftArrow, bool hover)
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    const QString state = hover ? QStringLiteral("-hover") : QStringLiteral("-normal");
    if (leftArrow)
        m_form.theTBLeft->setStyleSheet(arrowStyle(QStringLiteral("arrow-left") + state, look->getArrowLeftButtonStyle(), hover));
    else
        m_form.theTBLeft->setStyleSheet(arrowStyle(QStringLiteral("arrow-right") + state, look->getArrowRightButtonStyle(), hover));
}

void MvGuiToolBar::setArrowImage(QToolButton* button, bool hover)
{
    if (button == m_form.theTBLeft) {
        setFoldButtonStyle(isFolded(), hover);
        return;
    }
    GuiLookConstants* look = GuiLookConstants::getInstance();
    const bool up = button == m_form.theTBUp;
    const QString image = (up ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down")) +
                          (hover ? QStringLiteral("-hover") : QStringLiteral("-normal"));
    button->setStyleSheet(arrowStyle(image, up ? look->getArrowUpButtonStyle() : look->getArrowDownButtonStyle(), hover));
}

void MvGuiToolBar::setArrowButtonsStyle()
{
    GuiLookConstants* look = GuiLookConstants::getInstance();
    m_form.theTBUp->setStyleSheet(arrowStyle(QStringLiteral("arrow-up"), look->getArrowUpButtonStyle()));
    m_form.theTBDown->setStyleSheet(arrowStyle(QStringLiteral("arrow-down"), look->getArrowDownButtonStyle()));
}

void MvGuiToolBar::slotFold()
{
    auto* animation = new MvToolboxShowAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, &MvGuiToolBar::slotShow);
    const int folded = m_form.theTBLeft->width();
    const bool unfolded = width() > folded;
    animation->setStartValue(unfolded ? m_expandedWidth : folded);
    animation->setEndValue(unfolded ? folded : m_expandedWidth);
    RkAppSettings::setValue(QStringLiteral("ShowToolbar"), !unfolded);
    animation->setDuration(250);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MvGuiToolBar::slotShow(QVariant value)
{
    const int newWidth = value.toInt();
    setFixedWidth(newWidth);
    auto* animation = qobject_cast<MvToolboxShowAnimation*>(sender());
    if (!animation)
        return;
    const int folded = m_form.theTBLeft->width();
    if (value == animation->endValue() && newWidth == folded) {
        m_form.theTBUp->setStyleSheet(flatFillStyle());
        m_form.theTBDown->setStyleSheet(flatFillStyle());
        setFoldButtonStyle(true, false);
    } else if (value == animation->startValue() && newWidth == folded) {
        emit RkSignalCenter::getInstance()->signalMediaLoaded();
        setArrowButtonsStyle();
        setFoldButtonStyle(false, false);
    }
}

void MvGuiToolBar::startScroll(int from, int to)
{
    auto* animation = new MvToolboxShowAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, &MvGuiToolBar::slotScroll);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(250);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MvGuiToolBar::slotScroll(QVariant aY)
{
    m_form.theScAToolScroll->ensureVisible(0, aY.toInt(), 1, 1);
}

void MvGuiToolBar::scrollDown()
{
    const int top = m_form.theWTools->mapFrom(m_form.theScAToolScroll, QPoint(0, 0)).y();
    for (int i = m_form.theLyTools->count() - 1; i >= 0; --i) {
        QWidget* panel = m_form.theLyTools->itemAt(i)->widget();
        if (panel && panel->geometry().top() < top) {
            startScroll(top, panel->geometry().top());
            return;
        }
    }
}

void MvGuiToolBar::scrollUp()
{
    QWidget* viewport = m_form.theScAToolScroll->viewport();
    const int bottom = m_form.theWTools->mapFrom(viewport, QPoint(0, viewport->height())).y();
    for (int i = 0; i < m_form.theLyTools->count(); ++i) {
        QWidget* panel = m_form.theLyTools->itemAt(i)->widget();
        if (panel && panel->geometry().top() + panel->geometry().height() > bottom + 1) {
            startScroll(bottom, panel->geometry().top() + panel->geometry().height());
            return;
        }
    }
}

void MvGuiToolBar::updateArrowVisibility()
{
    int height = m_form.theScAToolScroll->viewport()->contentsRect().height();
    if (!m_form.theTBUp->isHidden())
        height += 2 * m_form.theTBUp->height();
    const bool fits = height >= m_form.theWTools->height() || isFolded();
    m_form.theTBUp->setHidden(fits);
    m_form.theTBDown->setHidden(fits);
    if (fits)
        m_form.theScAToolScroll->ensureVisible(0, 0, 1, 1);
}
