/*
 * Builds the bar's row of controls and keeps pointers to them for the widget that owns the form.
 * setupUi creates the layout first, then adds the children from left to right, sets the texts and
 * finally lets Qt connect slots by object name. The children belong to the form through Qt's
 * parent relation, so nothing is deleted here. The pointers are null until setupUi has run.
 */
#pragma once

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QWidget>

// The movie control bar's form: start, play and end buttons, the frame slider and the time code.
class Ui_MvGuiMovieControlUi
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* thePBStart = nullptr;
    QPushButton* thePBPlay = nullptr;
    QPushButton* thePBEnd = nullptr;
    QSlider* theSlFramePos = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLabel* theLbTimecode = nullptr;

    void setupUi(QWidget* form)
    {
        // A name given earlier is kept. The style sheet below selects the form by this name, so a
        // form named differently does not get the translucent background.
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("MvGuiMovieControlUi"));
        form->resize(423, 33);
        form->setStyleSheet(QStringLiteral("QWidget#MvGuiMovieControlUi{ background-color:rgba(98, 98, 98, 128);}"));
        // Passing the form installs the layout on it. It must exist before the first iconButton
        // call, which appends to it.
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setSpacing(4);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(4, 0, 4, 0);
        // The order of these calls is the order on screen.
        thePBStart = iconButton(form, "thePBStart", ":/morvaleresources/control-back.png");
        thePBPlay = iconButton(form, "thePBPlay", ":/morvaleresources/control-play.png");
        thePBEnd = iconButton(form, "thePBEnd", ":/morvaleresources/control_forward.png");

        theSlFramePos = new QSlider(form);
        theSlFramePos->setObjectName(QStringLiteral("theSlFramePos"));
        QSizePolicy sliderPolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        sliderPolicy.setHorizontalStretch(0);
        sliderPolicy.setVerticalStretch(0);
        theSlFramePos->setSizePolicy(sliderPolicy);
        theSlFramePos->setMinimumSize(QSize(183, 0));
        theSlFramePos->setMaximumSize(QSize(300, 16777215));
        theSlFramePos->setStyleSheet(QStringLiteral(
            "QSlider::groove:horizontal {background: transparent;border: 1px solid rgb(0, 0, 0);margin:4px;padding:0px;} \n"
            "QSlider::handle:horizontal {background-color: rgba(255, 255, 255, 128);width:6px;height:27px;margin:-4px;border:0px;padding:0px;}"));
        theSlFramePos->setOrientation(Qt::Horizontal);
        horizontalLayout->addWidget(theSlFramePos);

        // A fixed gap of 20 pixels between the slider and the time code.
        horizontalSpacer = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);

        theLbTimecode = new QLabel(form);
        theLbTimecode->setObjectName(QStringLiteral("theLbTimecode"));
        theLbTimecode->setSizePolicy(QSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum));
        horizontalLayout->addWidget(theLbTimecode);

        retranslateUi(form);
        // Connects slots of the form named after the pattern on_<object name>_<signal>. It looks
        // children up by name, so it has to come after all of them are created and named.
        QMetaObject::connectSlotsByName(form);
    }

    // Holds the translatable texts only, so it can be called again after a change of language.
    // That also puts the time code back to its initial text.
    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("MvGuiMovieControlUi", "Form"));
        theLbTimecode->setText(QCoreApplication::translate("MvGuiMovieControlUi", "00:00:00:00"));
    }

private:
    // Creates a flat button with a 24x24 icon and appends it to horizontalLayout, so the call
    // decides its place in the row.
    QPushButton* iconButton(QWidget* form, const char* name, const char* iconFile)
    {
        auto* button = new QPushButton(form);
        button->setObjectName(QLatin1String(name));
        QIcon icon;
        icon.addFile(QLatin1String(iconFile), QSize(), QIcon::Normal, QIcon::Off);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setFlat(true);
        horizontalLayout->addWidget(button);
        return button;
    }
};

namespace Ui {
// Adds nothing of its own; it provides the form under the name that the bar's header declares in
// namespace Ui.
class MvGuiMovieControlUi : public Ui_MvGuiMovieControlUi
{
};
} // namespace Ui
