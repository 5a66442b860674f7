/*
 * Lays out a caption and a horizontal slider in one row. No signal is connected here, so whoever
 * wants the value has to ask the slider that opacitySlider() returns.
 */
#include "mvguivideorectctrl.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

MvGuiVideoRectCtrl::MvGuiVideoRectCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MvGuiVideoRectCtrlUi"));
    setWindowTitle(QCoreApplication::translate("MvGuiVideoRectCtrlUi", "RKGuiVideoRectCtrlData"));
    resize(231, 21);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("hboxLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(QCoreApplication::translate("MvGuiVideoRectCtrlUi", "Opacity"), this);
    m_label->setObjectName(QStringLiteral("textLabel1"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setWordWrap(false);
    layout->addWidget(m_label);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("theSLOpacity"));
    m_slider->setMinimumWidth(100);
    // The range has to precede the value: QSlider clamps to its current range, 0 to 99 by default,
    // so setting 128 first would leave 99. The lower end of 30 also means that the slider never
    // yields 0.
    m_slider->setRange(30, 255);
    m_slider->setValue(128);
    m_slider->setTickPosition(QSlider::NoTicks);
    const QString tip = QCoreApplication::translate("MvGuiVideoRectCtrlUi", "Image opacity");
    m_slider->setToolTip(tip);
    m_slider->setStatusTip(tip);
    m_slider->setWhatsThis(QCoreApplication::translate("MvGuiVideoRectCtrlUi", "Use to change visual opacity of the preview."));
    layout->addWidget(m_slider);
    setStyleSheet(QStringLiteral("QWidget { background: rgb(120, 120, 120); } QLabel { color: white; }"));
}
