/*
 * Builds the video form: a frame with two caption and value rows made by mvinforows. setupUi
 * creates the widgets, then lets retranslateUi fill in the captions; fitRows later rearranges the
 * same two rows and needs the frame to have its laid-out width.
 */
#include "mvguivideoui.h"

#include "mvinforows.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

namespace {

// Adds object names to a shared info row. caption and value are output references, so the new
// labels land directly in the form's members.
QHBoxLayout* buildRow(QWidget* parent, const char* name, QLabel*& caption, const char* captionName, QLabel*& value,
                      const char* valueName, const char* valueText)
{
    QHBoxLayout* row = mvinforows::buildRow(parent, caption, value, QLatin1String(valueText));
    row->setObjectName(QLatin1String(name));
    caption->setObjectName(QLatin1String(captionName));
    value->setObjectName(QLatin1String(valueName));
    return row;
}

} // namespace

void Ui_MvGuiVideoUi::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MvGuiVideoUi"));
    form->resize(159, 73);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(6);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // At the initial width of 159 this leaves the frame 159 - 7 - 14 = 138, from which fitRows
    // takes the border and the inner margins of 3 + 3.
    verticalLayout->setContentsMargins(7, 7, 14, 7);
    infoFrame = new QFrame(form);
    infoFrame->setObjectName(QStringLiteral("infoFrame"));
    infoFrame->setFrameShape(QFrame::StyledPanel);
    infoFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(infoFrame);
    verticalLayout_2->setSpacing(3);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(3, 3, 3, 3);
    horizontalLayout = buildRow(infoFrame, "horizontalLayout", timeLeftLbl, "timeLeftLbl", timeLeftValLbl,
                                "timeLeftValLbl", "00:00:00:000");
    verticalLayout_2->addLayout(horizontalLayout);
    horizontalLayout_2 = buildRow(infoFrame, "horizontalLayout_2", resolutionLbl, "resolutionLbl", resolutionValLbl,
                                  "resolutionValLbl", "0 x 0");
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(infoFrame);
    // The captions are empty until this call, which needs both labels to exist.
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_MvGuiVideoUi::fitRows()
{
    mvinforows::fitRows(infoFrame, verticalLayout_2, {horizontalLayout, horizontalLayout_2});
}

// Leaves the value labels alone, so a repeated call does not reset a shown time or resolution.
void Ui_MvGuiVideoUi::retranslateUi(QWidget*)
{
    timeLeftLbl->setText(QCoreApplication::translate("MvGuiVideoUi", "Time"));
    resolutionLbl->setText(QCoreApplication::translate("MvGuiVideoUi", "Resolution"));
}
