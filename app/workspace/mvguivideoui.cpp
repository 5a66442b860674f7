#include "mvguivideoui.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// One "caption ... value" row of the info frame.
QHBoxLayout* buildRow(QWidget* parent, const char* name, QLabel*& caption, const char* captionName, QLabel*& value,
                      const char* valueName, const char* valueText)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->setObjectName(QLatin1String(name));
    row->setContentsMargins(3, -1, 3, -1);
    caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(captionName));
    caption->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    caption->setMargin(0);
    // The row's width comes from the column; fitRows keeps the texts whole.
    caption->setMinimumWidth(1);
    row->addWidget(caption);
    row->addItem(new QSpacerItem(34, 10, QSizePolicy::Maximum, QSizePolicy::Minimum));
    value = new QLabel(parent);
    value->setObjectName(QLatin1String(valueName));
    value->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMargin(0);
    value->setMinimumWidth(1);
    value->setText(QLatin1String(valueText));
    row->addWidget(value);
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
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_MvGuiVideoUi::fitRows()
{
    const QMargins frame = verticalLayout_2->contentsMargins();
    const int width = infoFrame->contentsRect().width() - frame.left() - frame.right();
    for (QHBoxLayout* row : {horizontalLayout, horizontalLayout_2}) {
        const QMargins margins = row->contentsMargins();
        auto* caption = static_cast<QLabel*>(row->itemAt(0)->widget());
        auto* value = static_cast<QLabel*>(row->itemAt(2)->widget());
        const int sideBySide = margins.left() + margins.right() + caption->sizeHint().width() + 2 * row->spacing() +
                               value->sizeHint().width();
        const bool fits = sideBySide <= width;
        // Side by side neither text may shrink for the spacer; stacked each has the full width.
        caption->setMinimumWidth(fits ? caption->sizeHint().width() : 1);
        value->setMinimumWidth(fits ? value->sizeHint().width() : 1);
        const QBoxLayout::Direction direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row->direction() == direction)
            continue;
        row->setDirection(direction);
        // Stacked, the spacer would only add height.
        QSpacerItem* spacer = row->itemAt(1)->spacerItem();
        if (fits)
            spacer->changeSize(34, 10, QSizePolicy::Maximum, QSizePolicy::Minimum);
        else
            spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->invalidate();
    }
}

void Ui_MvGuiVideoUi::retranslateUi(QWidget*)
{
    timeLeftLbl->setText(QCoreApplication::translate("MvGuiVideoUi", "Time"));
    resolutionLbl->setText(QCoreApplication::translate("MvGuiVideoUi", "Resolution"));
}
