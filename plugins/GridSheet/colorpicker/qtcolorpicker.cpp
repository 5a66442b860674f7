/*
 * Shows a small popup of colour buttons at a screen position and blocks in a local event loop
 * until the user has picked one, cancelled or clicked elsewhere. getColor builds the popup, whose
 * closed signal ends the loop, and reads the result from m_chosen, which stays invalid without a
 * choice. The signal comes from hideEvent, except on the custom path, where it is held back until
 * the colour dialog has returned.
 */
#include "qtcolorpicker.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    // The one pixel outline runs through 0 to 15, the outermost pixels of the 16 x 16 picture. A
    // size of 16 would push two of its sides outside.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

QToolButton* entryButton(QWidget* parent, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

ColorPickerPopup::ColorPickerPopup(const QList<QPair<QColor, QString>>& colours, bool allowCustom, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ColorPickerPopup"));
    setFrameStyle(QFrame::StyledPanel);
    // getColor reads the choice after the popup has closed and then deletes it itself, so closing
    // must not.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (const auto& entry : colours) {
        QToolButton* button = entryButton(this, entry.second);
        button->setIcon(swatch(entry.first));
        // The button keeps its own copy, since the list of colours may be a temporary that is gone
        // after construction.
        const QColor colour = entry.first;
        connect(button, &QToolButton::clicked, this, [this, colour] { choose(colour); });
        layout->addWidget(button);
        m_entries.append(button);
    }
    if (allowCustom) {
        QToolButton* button = entryButton(this, tr("Custom"));
        button->setObjectName(QStringLiteral("customEntry"));
        connect(button, &QToolButton::clicked, this, &ColorPickerPopup::chooseCustom);
        layout->addWidget(button);
        m_entries.append(button);
    }
}

void ColorPickerPopup::choose(const QColor& colour)
{
    // Stored before hide(), which runs hideEvent at once and so announces the end of the query.
    m_chosen = colour;
    hide();
}

void ColorPickerPopup::chooseCustom()
{
    // The popup goes first: a modal dialog on top of an open popup would fight it for the input.
    m_askingCustom = true;
    hide();
    const QColor colour = QColorDialog::getColor(Qt::white, parentWidget());
    // A cancelled dialog gives an invalid colour and leaves m_chosen as it was.
    if (colour.isValid())
        m_chosen = colour;
    m_askingCustom = false;
    emit closed();
}

void ColorPickerPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // The custom entry reports once its dialog is done.
    if (!m_askingCustom)
        emit closed();
}

QList<QPair<QColor, QString>> QtColorPicker::standardColors()
{
    return {
        {Qt::black, tr("Black")},         {Qt::white, tr("White")},
        {Qt::red, tr("Red")},             {Qt::darkRed, tr("Dark red")},
        {Qt::green, tr("Green")},         {Qt::darkGreen, tr("Dark green")},
        {Qt::blue, tr("Blue")},           {Qt::darkBlue, tr("Dark blue")},
        {Qt::cyan, tr("Cyan")},           {Qt::darkCyan, tr("Dark cyan")},
        {Qt::magenta, tr("Magenta")},     {Qt::darkMagenta, tr("Dark magenta")},
        {Qt::yellow, tr("Yellow")},       {Qt::darkYellow, tr("Dark yellow")},
        {Qt::gray, tr("Gray")},           {Qt::darkGray, tr("Dark gray")},
        {Qt::lightGray, tr("Light gray")},
    };
}

QColor QtColorPicker::getColor(const QPoint& globalPos, bool allowCustomColors)
{
    QPointer<ColorPickerPopup> popup = new ColorPickerPopup(standardColors(), allowCustomColors);
    QEventLoop loop;
    // Queued, so a popup that closes before exec() starts still ends the loop: the quit waits as
    // an event. A direct quit() would have no effect there and exec() would go on waiting.
    QObject::connect(popup.data(), &ColorPickerPopup::closed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    popup->adjustSize();
    // Kept on the screen of the position, so a click near an edge still shows every entry.
    QPoint pos = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // On a screen from 0 to 1919, a popup 100 wide asked for at 1900 lands at 1819. The left
        // and top bounds are applied last, so a popup larger than the screen still shows its
        // beginning.
        pos.setX(qMax(area.left(), qMin(pos.x(), area.right() - popup->width())));
        pos.setY(qMax(area.top(), qMin(pos.y(), area.bottom() - popup->height())));
    }
    popup->move(pos);
    popup->show();
    loop.exec();
    // The pointer turns null if the popup is destroyed while the loop runs. The result is then
    // invalid and the delete does nothing.
    const QColor chosen = popup ? popup->chosen() : QColor();
    delete popup;
    return chosen;
}
