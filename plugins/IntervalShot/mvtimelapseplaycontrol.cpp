/*
 * Builds the play panel as a separate top-level widget and lays its controls out in one row; the
 * object itself only holds the pointers to them.
 */
#include "mvtimelapseplaycontrol.h"

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>

namespace {

QSpacerItem* spacer(int width)
{
    return new QSpacerItem(width, 8, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QPushButton* playoutButton(QWidget* panel)
{
    auto* button = new QPushButton(panel);
    button->setObjectName(QStringLiteral("PlayoutButton"));
    button->setFixedHeight(24);
    return button;
}

} // namespace

MvTimeLapsePlayControl::MvTimeLapsePlayControl(QWidget* parent)
    : QWidget(parent)
{
    // No parent, since a proxy item embeds only top-level widgets; this also means that nothing
    // owns the panel until it is embedded, which the destructor makes up for.
    auto* panel = new QWidget(nullptr);
    thePanel = panel;
    QPalette palette = panel->palette();
    const QBrush background(QPixmap(QStringLiteral(":/morvaleresources/video_playout.png")));
    // All three groups, or the background would change while the window is inactive or the panel
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, background);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    panel->setFixedWidth(350);

    theRow = new QHBoxLayout(panel);
    theRow->setSpacing(0);
    theRow->setContentsMargins(0, 0, 0, 0);
    theRewindButton = playoutButton(panel);
    thePlayButton = playoutButton(panel);
    theForwardButton = playoutButton(panel);
    theSlider = new QSlider(Qt::Horizontal, panel);
    theSlider->setObjectName(QStringLiteral("PlayoutSlider"));
    theSlider->setFixedSize(176, 20);
    theSlider->setTickPosition(QSlider::TicksBelow);
    theTimeLabel = new QLabel(panel);
    theTimeLabel->setObjectName(QStringLiteral("playoutTimeLabel"));
    theTimeLabel->setFixedHeight(12);
    QFont font = theTimeLabel->font();
    font.setPixelSize(12);
    theTimeLabel->setFont(font);

    // Fixed gaps and slider take 6 + 13 + 176 + 16 + 8 = 219 of the 350 pixels, leaving 131 for
    // the buttons and label. The thumbnail player removes items by position, so a change of order
    // here must be followed there.
    theRow->addItem(spacer(6));
    theRow->addWidget(theRewindButton);
    theRow->addWidget(thePlayButton);
    theRow->addWidget(theForwardButton);
    theRow->addItem(spacer(13));
    theRow->addWidget(theSlider);
    theRow->addItem(spacer(16));
    theRow->addWidget(theTimeLabel);
    theRow->addItem(spacer(8));
}

MvTimeLapsePlayControl::~MvTimeLapsePlayControl()
{
    if (thePanel && !thePanel->graphicsProxyWidget() && !thePanel->parent())
        delete thePanel.data();
}
