/*
 * Builds the window shared by the tree views, a one-column tree without a header above an export
 * button, and styles it by the scaling setting.
 */
#include "mvtreewindowview.h"

#include "mvlookhelpers.h"
#include "rkappsettings.h"

#include <QHeaderView>
#include <QTreeWidget>

MvTreeWindowView::MvTreeWindowView(QWidget* mainWindow, MvToolBase* tool, QAbstractButton* button,
                                   const QString& group)
    : MvToggledWindow(nullptr, tool, button, group)
{
    auto* window = new QWidget(mainWindow);
    attachWindow(window);
    m_form.setupUi(window);
    m_form.theTwView->setColumnCount(1);
    m_form.theTwView->header()->hide();
}

void MvTreeWindowView::applyStyle()
{
    // The setting is a percentage: 150 gives 1.5 and a tree font of 12 points.
    const double factor = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;
    m_window->setStyleSheet(buildScaledStyleSheet(factor));
    m_form.theTwView->setStyleSheet(darkStyleSheet("QTreeWidget", factor, false));
}
