/*
 * Draws the program's own title bar around the main window and acts as its outer, frameless
 * window. setMainWindow takes the window in and moves its menu bar into the title row. Maximising
 * is done here by moving and resizing, so m_maximized, not Qt's window state, tells which size,
 * margins and icon apply. A close on either side ends in the other: the strip asks the main window
 * first, and the main window's shutdown signal closes the strip.
 */
#include "mvguititlebarstrip.h"

#include "mvscale.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace {

// The suffix selects the picture drawn for the scaling factor and comes directly before the file
// extension.
QIcon titleBarIcon(const QString& name, const QString& suffix)
{
    return QIcon(QStringLiteral(":/morvaleresources/titlebar-%1%2.png").arg(name, suffix));
}

} // namespace

// The scaling factor is applied before the initial size is remembered, so a later restore gets the
// scaled size.
MvGuiTitleBarStrip::MvGuiTitleBarStrip(const QRect& geometry, bool maximized, QWidget* parent)
    : QWidget(parent)
    , m_maximized(maximized)
{
    m_form.setupUi(this);
    const double factor = readScalingFactor();
    scaleWidgetTree(this, factor, true, true);
    const QString suffix = buildScaleSuffix(factor);

    m_form.theIconLB->setPixmap(QPixmap(QStringLiteral(":/morvaleresources/Logo_Veltrona%1.png").arg(suffix)));
    m_closeNormal = titleBarIcon(QStringLiteral("close-normal"), suffix);
    m_closeHover = titleBarIcon(QStringLiteral("close-hover"), suffix);
    m_maximizeNormal = titleBarIcon(QStringLiteral("maximize-normal"), suffix);
    m_maximizeHover = titleBarIcon(QStringLiteral("maximize-hover"), suffix);
    m_restoreNormal = titleBarIcon(QStringLiteral("maximize-restore-normal"), suffix);
    m_restoreHover = titleBarIcon(QStringLiteral("maximize-restore-hover"), suffix);
    m_minimizeNormal = titleBarIcon(QStringLiteral("minimize-normal"), suffix);
    m_minimizeHover = titleBarIcon(QStringLiteral("minimize-hover"), suffix);
    for (QPushButton* button : {m_form.theMinPB, m_form.theMaxPB, m_form.theClosePB})
        button->setIconSize(button->iconSize() * factor);
    m_form.theMinPB->setIcon(m_minimizeNormal);
    m_form.theMaxPB->setIcon(maximizeIcon(false));
    m_form.theClosePB->setIcon(m_closeNormal);

    // Without the system's frame there are no native buttons, so the three in the form do their
    // work.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_Hover);
    for (QPushButton* button : {m_form.theMinPB, m_form.theMaxPB, m_form.theClosePB})
        button->installEventFilter(this);

    m_contentLayout = new QHBoxLayout(m_form.theCentralWidget);
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_contentLayout->setSpacing(0);
    addAction(m_form.actionClose);
    connect(m_form.actionClose, &QAction::triggered, this, &QWidget::close);

    connect(m_form.theMinPB, &QPushButton::clicked, this, &MvGuiTitleBarStrip::minimizeButtonClicked);
    connect(m_form.theMaxPB, &QPushButton::clicked, this, &MvGuiTitleBarStrip::maximizeButtonClicked);
    connect(m_form.theClosePB, &QPushButton::clicked, this, &QWidget::close);

    // A strip started maximised restores to the top-left corner in its construction size.
    m_normalPosition = QPoint(0, 0);
    m_normalSize = size();
    // A null rectangle means no stored geometry, and the strip keeps its present size.
    if (!geometry.isNull())
        setGeometry(geometry);
    setContentMargins();

    m_form.theTitleLB->setStyleSheet(QStringLiteral("font: 75 12pt \"Segoe UI\";"));
    watchScreen(screen());
}

// Appends to both titles, so every further call would add the suffix again. The label is resized
// first, because fitMenuBar uses its width to centre the title.
void MvGuiTitleBarStrip::showServiceMode()
{
    const QString suffix = tr(" - Service Mode");
    m_form.theTitleLB->setText(m_form.theTitleLB->text() + suffix);
    m_form.theTitleLB->adjustSize();
    setWindowTitle(windowTitle() + suffix);
    if (m_menuBar)
        fitMenuBar();
}

MvGuiTitleBarStrip::~MvGuiTitleBarStrip()
{
    // Deleted here, while the strip's own members still exist, and not later with the remaining
    // child widgets.
    delete m_mainWindow;
}

// Meant to be called once, as each call adds a further connection to the shutdown signal.
void MvGuiTitleBarStrip::setMainWindow(QMainWindow* w)
{
    m_mainWindow = w;
    // Turns the main window from a window of its own into a child widget inside the strip.
    w->setParent(m_form.theCentralWidget);
    m_contentLayout->addWidget(w);
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToClose, this,
            &MvGuiTitleBarStrip::slotAppAboutToClose);
    // menuWidget, unlike menuBar, never creates an empty bar.
    m_menuBar = qobject_cast<QMenuBar*>(w->menuWidget());
    if (m_menuBar) {
        m_form.theMenuHorizontalLayout->insertWidget(2, m_menuBar);
        fitMenuBar();
    }
    w->installEventFilter(this);
}

// Modes other than the two handled here are only stored.
void MvGuiTitleBarStrip::setWindowMode(int mode)
{
    m_windowMode = mode;
    if (mode == kPresentationMode) {
        m_form.theMaxPB->hide();
        m_form.theUiTitleBar->hide();
        if (!m_maximized) {
            maximizeButtonClicked();
            // Remembers that presentation mode did the maximising. A strip at 800 x 600 returns to
            // that size afterwards, while one that was already maximised stays so.
            m_maximizedByPresentation = true;
        }
    } else if (mode == kNormalMode) {
        for (QPushButton* button : {m_form.theMinPB, m_form.theMaxPB, m_form.theClosePB})
            button->show();
        m_form.theUiTitleBar->show();
        if (m_maximizedByPresentation) {
            m_maximizedByPresentation = false;
            if (m_maximized)
                maximizeButtonClicked();
        }
    }
}

void MvGuiTitleBarStrip::maximizeButtonClicked()
{
    if (!m_maximized) {
        // Position and size must be saved before fillArea overwrites them, as the restore below
        // depends on them.
        m_normalPosition = pos();
        m_normalSize = size();
        m_maximized = true;
        fillArea(screen()->availableGeometry());
    } else {
        move(m_normalPosition);
        resize(m_normalSize);
        m_maximized = false;
    }
    // Comes after the flag has changed, because icon and margins both follow from it.
    m_form.theMaxPB->setIcon(maximizeIcon(false));
    setContentMargins();
}

void MvGuiTitleBarStrip::minimizeButtonClicked()
{
    showMinimized();
}

void MvGuiTitleBarStrip::closeEvent(QCloseEvent* event)
{
    // Accepts at once when there is no main window to ask or when the main window is already
    // closing.
    if (!m_mainWindow || m_closingWithMainWindow || sender() == m_mainWindow) {
        event->accept();
        return;
    }
    // The main window's own close handling may ask the user and refuse.
    if (m_mainWindow->close())
        event->accept();
    else
        event->ignore();
}

void MvGuiTitleBarStrip::slotAppAboutToClose()
{
    // The flag is set before close(), so that closeEvent accepts instead of handing the request
    // back to the main window. Quitting from the menu takes this way: main window, signal, this
    // slot, strip.
    m_closingWithMainWindow = true;
    close();
}

void MvGuiTitleBarStrip::resizeEvent(QResizeEvent* event)
{
    // The space before the title depends on the bar's width, so it is worked out again at each
    // resize.
    fitMenuBar();
    QWidget::resizeEvent(event);
}

// Makes the menu bar just wide enough for its entries and sets the spacer that centres the title.
// It has to run again whenever the entries, the title or the width change.
void MvGuiTitleBarStrip::fitMenuBar()
{
    if (!m_menuBar)
        return;
    int edge = 0;
    int height = 0;
    for (QAction* action : m_menuBar->actions()) {
        const QRect item = m_menuBar->actionGeometry(action);
        // Entries without an area, such as hidden ones, must not count.
        if (item.isEmpty())
            continue;
        edge = qMax(edge, item.x() + item.width());
        height = item.height();
    }
    m_menuWidth = edge + m_form.theIconLB->width();
    m_menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With the last entry ending at 210 the width is held between 220 and 221.
    m_menuBar->setMinimumSize(edge + 10, height);
    m_menuBar->setMaximumSize(edge + 11, height + 1);
    m_menuBar->setGeometry(0, 0, edge + 12, height);
    m_menuBar->adjustSize();
    m_menuBar->setObjectName(QStringLiteral("theMenuBar"));
    m_form.theUiTitleBar->setStyleSheet(QStringLiteral(
        "QWidget {background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(120,120,120), "
        "stop:1 rgb(204,204,204));}"));

    // For a bar of 1200, a menu width of 240 and a title of 200 this gives 600 - 240 - 100 - 15 =
    // 245. A result of zero or less leaves the spacer as it was.
    const int space = m_form.theUiTitleBar->width() / 2 - m_menuWidth - m_form.theTitleLB->width() / 2 - 15;
    if (space > 0) {
        m_form.titleSpacer->changeSize(space, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
        // A layout does not notice a spacer's new size until it is invalidated.
        m_form.theMenuHorizontalLayout->invalidate();
    }
}

void MvGuiTitleBarStrip::setContentMargins()
{
    // The border at the sides and the bottom exists only while the strip is not maximised.
    if (m_maximized)
        m_contentLayout->setContentsMargins(0, 0, 0, 0);
    else
        m_contentLayout->setContentsMargins(3, 0, 3, 3);
}

void MvGuiTitleBarStrip::fillArea(const QRect& area)
{
    move(area.topLeft());
    resize(area.size());
}

// Keeps at most one connection, to the screen given last. With a null screen the old one is
// removed and none is made.
void MvGuiTitleBarStrip::watchScreen(QScreen* screen)
{
    if (screen == m_watchedScreen)
        return;
    disconnect(m_screenConnection);
    m_watchedScreen = screen;
    if (screen)
        m_screenConnection = connect(screen, &QScreen::availableGeometryChanged, this,
                                     &MvGuiTitleBarStrip::slotScreenAreaChanged);
}

void MvGuiTitleBarStrip::slotScreenAreaChanged(const QRect& area)
{
    // A maximised strip follows the free area, for example when a desktop panel appears and the
    // height drops from 1080 to 1040. In normal size it stays where the user put it.
    if (m_maximized)
        fillArea(area);
}

// The icon shows what a click would do, so a maximised strip gets the restore picture.
QIcon MvGuiTitleBarStrip::maximizeIcon(bool hover) const
{
    if (m_maximized)
        return hover ? m_restoreHover : m_restoreNormal;
    return hover ? m_maximizeHover : m_maximizeNormal;
}
