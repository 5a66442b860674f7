// Building, placing and tearing down a tool's button and panel.
#include "mvtoolbase.h"

#include "mvguimainwindowbase.h"
#include "mvkerneltranslation.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "qshadowlabel.h"
#include "rkappsettings.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

QList<MvToolBase*> MvToolBase::theToolsList;
const QString MvToolBase::kKeyTools = QStringLiteral("Tools");

namespace {

int scaled(int value, double factor)
{
    return qRound(value * factor);
}

QStringList readToolList(const QString& key)
{
    QStringList list = RkAppSettings::value(key).toStringList();
    if (list.isEmpty()) {
        const QString single = RkAppSettings::value(key).toString();
        if (!single.isEmpty())
            list << single;
    }
    return list;
}

} // namespace

MvToolBase::MvToolBase(MvGuiMainWindowBase* mainWindow, const QIcon& icon, const QString& name,
                       const QString& idName, bool modeTool)
    : m_mainWindow(mainWindow), m_toolName(name), m_toolIdName(idName), m_modeTool(modeTool)
{
    setupTool(icon, readScalingFactor());
    initialize();
}

MvToolBase::MvToolBase(MvGuiMainWindowBase* mainWindow, const QString& iconName, const QString& name,
                       const QString& idName, bool modeTool)
    : m_mainWindow(mainWindow), m_toolName(name), m_toolIdName(idName), m_modeTool(modeTool)
{
    loadLanguageTranslator();
    const double factor = readScalingFactor();
    setupTool(buildToolIcon(factor, iconName, QStringLiteral("morvaleresources")), factor);
    initialize();
}

MvToolBase::~MvToolBase()
{
    cleanTool();
}

void MvToolBase::loadLanguageTranslator()
{
    loadKernelTranslation();
}

void MvToolBase::setupTool(const QIcon& icon, double factor)
{
    if (m_setUp)
        return;

    m_toolButton = new QToolButton;
    m_toolButton->setStyleSheet(buildScaledStyleSheet(factor));
    m_toolButton->setObjectName(QStringLiteral("theToolIconButton"));
    m_toolButton->setCheckable(true);
    m_toolButton->setFixedSize(scaled(32, factor), scaled(24, factor));
    m_toolButton->setIconSize(QSize(128, 128));
    m_toolButton->setIcon(icon);
    m_toolButton->setAutoRaise(true);
    m_toolButton->setToolTip(m_toolName);
    m_toolButton->setStatusTip(m_toolName);

    theToolsList.append(this);
    placeButton();

    connect(m_toolButton, &QToolButton::toggled, this, &MvToolBase::slotActivate);
    m_toolButton->setEnabled(isEnabled());

    buildPanel(factor);
    m_setUp = true;
}

void MvToolBase::placeButton()
{
    if (!m_mainWindow)
        return;
    if (m_modeTool) {
        QBoxLayout* row = m_mainWindow->getModeButtonsLayout();
        if (!row)
            return;
        if (row->count() > 0)
            row->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(m_toolButton);
        return;
    }
    placeGridButton();
}

void MvToolBase::placeGridButton()
{
    QGridLayout* grid = m_mainWindow->getToolButtonsLayout();
    if (!grid)
        return;
    const int spacing = grid->horizontalSpacing();
    const int parentWidth = grid->parentWidget() ? grid->parentWidget()->width() : 0;
    // At least one column, so a grid narrower than one button still takes it.
    const int columns = qMax(1, (parentWidth + spacing) / (spacing + m_toolButton->width()));

    if (grid->rowCount() == 1) {
        if (!grid->itemAtPosition(0, 0)) {
            grid->addWidget(m_toolButton, 0, 0);
            return;
        }
        if (grid->columnCount() < columns) {
            grid->addWidget(m_toolButton, 0, grid->columnCount());
            return;
        }
        grid->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Fixed), 0, columns);
    }
    for (int row = 1;; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!grid->itemAtPosition(row, column)) {
                grid->addWidget(m_toolButton, row, column);
                return;
            }
        }
    }
}

void MvToolBase::buildPanel(double factor)
{
    m_panel = new QWidget;
    m_panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    m_titleBar = new QFrame(m_panel);
    m_titleBar->setObjectName(QStringLiteral("theExpandFrBar"));
    QSizePolicy barPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    barPolicy.setHeightForWidth(m_titleBar->sizePolicy().hasHeightForWidth());
    // The panel's size policy makes its size hint its minimum: a long name in the bold title font
    // would widen the panel past the tool column and put the reset button out of reach. The bar
    // takes the panel's width instead, and a name too long for it is cut.
    QSizePolicy titlePolicy = barPolicy;
    titlePolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    m_titleBar->setSizePolicy(titlePolicy);
    m_titleBar->setFixedHeight(int(25 * factor));
    m_titleBar->setMinimumWidth(0);
    m_titleBar->setMaximumWidth(QWIDGETSIZE_MAX);
    m_titleBar->setFrameShape(QFrame::Panel);
    m_titleBar->setFrameShadow(QFrame::Raised);
    auto* barLayout = new QHBoxLayout(m_titleBar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->setSpacing(4);
    barLayout->setContentsMargins(4, 0, 4, 3);

    m_arrowLabel = new QLabel(m_titleBar);
    m_arrowLabel->setFixedSize(scaled(12, factor), scaled(12, factor));
    m_arrowLabel->setStyleSheet(buildLabelImageStyle(QStringLiteral("arrow-right"), factor));
    barLayout->addWidget(m_arrowLabel);

    if (!m_nameLabel) {
        m_nameLabel = new QShadowLabel(m_titleBar, QStringLiteral("Segoe UI semibold"), int(14 * factor));
        m_nameLabel->setObjectName(QStringLiteral("theToolLBName"));
        m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont font(QStringLiteral("Segoe UI semibold"));
        font.setPointSize(int(9 * factor));
        font.setPixelSize(int(14 * factor));
        font.setWeight(75);
        m_nameLabel->setFont(font);
        m_nameLabel->setText(m_toolName);
    }
    m_nameLabel->setMinimumWidth(1);
    barLayout->addWidget(m_nameLabel);
    // No width of its own: it only takes what the name leaves, and never cuts a name that fits.
    barLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_resetLabel = new QLabel(m_titleBar);
    m_resetLabel->setObjectName(QStringLiteral("theToolLBReset"));
    m_resetLabel->setStyleSheet(buildLabelImageStyle(QStringLiteral("reset-settings"), factor));
    m_resetLabel->setFixedSize(scaled(13, factor), scaled(12, factor));
    barLayout->addWidget(m_resetLabel);
    panelLayout->addWidget(m_titleBar);

    m_bodyFrame = new QFrame(m_panel);
    m_bodyFrame->setObjectName(QStringLiteral("theToolFRWidget"));
    m_bodyFrame->setSizePolicy(barPolicy);
    m_bodyFrame->setFixedHeight(0);
    QPalette palette = m_bodyFrame->palette();
    palette.setColor(QPalette::Active, QPalette::Mid, QColor(49, 49, 49));
    m_bodyFrame->setPalette(palette);
    m_bodyFrame->setFrameShape(QFrame::Box);
    m_bodyFrame->setFrameShadow(QFrame::Plain);
    auto* bodyLayout = new QVBoxLayout(m_bodyFrame);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_bodyFrame);

    m_panel->hide();
    m_titleBar->installEventFilter(this);
    m_arrowLabel->setToolTip(tr("Expand / Collapse"));
    m_arrowLabel->setStatusTip(tr("Expand / Collapse"));
    m_resetLabel->setToolTip(tr("Reset"));
    m_resetLabel->setStatusTip(tr("Reset"));
}

void MvToolBase::initialize()
{
    RkAppSettings::beginGroup(kKeyTools);
    RkAppSettings::beginGroup(m_toolIdName);
    m_toolsToDisable = readToolList(QStringLiteral("tools_to_disable"));
    m_toolsToSwitchOff = readToolList(QStringLiteral("tools_to_off"));
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

void MvToolBase::cleanTool()
{
    // The main window may have gone first and taken the panel and button with it.
    if (m_panel && m_bodyFrame && m_guiWidget) {
        m_bodyFrame->layout()->removeWidget(m_guiWidget);
        delete m_guiWidget;
    }
    m_guiWidget = nullptr;
    if (m_panel && m_titleBar)
        m_titleBar->removeEventFilter(this);
    if (m_panel) {
        if (m_toolButton && m_toolButton->isChecked())
            slotActivate(false);
        delete m_panel;
    }
    m_panel = nullptr;
    m_titleBar = nullptr;
    m_bodyFrame = nullptr;
    m_arrowLabel = nullptr;
    m_resetLabel = nullptr;
    m_nameLabel = nullptr;
    theToolsList.removeAll(this);
    if (m_toolButton) {
        if (m_mainWindow) {
            QLayout* layout = m_modeTool ? static_cast<QLayout*>(m_mainWindow->getModeButtonsLayout())
                                         : static_cast<QLayout*>(m_mainWindow->getToolButtonsLayout());
            if (layout)
                layout->removeWidget(m_toolButton);
        }
        delete m_toolButton;
    }
}
