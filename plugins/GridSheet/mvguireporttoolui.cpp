/*
 * Builds the report tool's narrow panel in code: toggle buttons, a separator line and label rows
 * stacked in one column. setupUi creates the widgets, stores them in the form's public pointers
 * and ends with retranslateUi, which writes the translated texts. The value labels stay empty
 * here; the metadata view fills them when a medium is loaded.
 */
#include "mvguireporttoolui.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Checkable but not exclusive, so several windows can be open at once. The window classes read the
// checked state on a click to decide between showing and hiding.
QToolButton* toggleButton(QWidget* form, const char* name)
{
    auto* button = new QToolButton(form);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setAutoExclusive(false);
    return button;
}

// One caption/value row; the caption takes only the room it needs.
void addRow(QWidget* form, QVBoxLayout* column, const char* captionName, QLabel*& caption, const char* valueName,
            QLabel*& value, Qt::Alignment captionAlignment)
{
    // caption and value are references to the form's own pointers, so the new labels land in its
    // fields. The row starts without a parent; addLayout at the end hands it to the column.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    caption = new QLabel(form);
    caption->setObjectName(QLatin1String(captionName));
    caption->setAlignment(Qt::AlignLeft | captionAlignment);
    caption->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    value = new QLabel(form);
    value->setObjectName(QLatin1String(valueName));
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(caption, 0, captionAlignment);
    row->addWidget(value, 1);
    column->addLayout(row);
}

} // namespace

void MvGuiReportToolUi::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MvGuiReportToolUi"));
    form->resize(152, 171);
    form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Equal minimum and maximum widths pin the panel to 152 pixels, while the height may vary up
    // to 200. With margins of 6 on both sides, 140 pixels remain for the content.
    form->setMinimumSize(152, 0);
    form->setMaximumSize(152, 200);

    // Installs the column as the form's layout, so the form must not have one yet: Qt refuses a
    // second layout.
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(6, 6, 6, 6);

    buttonLayout = new QHBoxLayout;
    buttonLayout->setSpacing(4);
    theDataTableButton = toggleButton(form, "theDataTableButton");
    theMediaInfoButton = toggleButton(form, "theMediaInfoButton");
    theOptionsViewButton = toggleButton(form, "theOptionsViewButton");
    buttonLayout->addWidget(theDataTableButton);
    buttonLayout->addWidget(theMediaInfoButton);
    buttonLayout->addWidget(theOptionsViewButton);
    // Takes the spare width, which keeps the buttons together on the left.
    buttonSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    buttonLayout->addItem(buttonSpacer);
    verticalLayout->addLayout(buttonLayout);

    measureline_3 = new QFrame(form);
    measureline_3->setObjectName(QStringLiteral("measureline_3"));
    measureline_3->setFrameShape(QFrame::HLine);
    measureline_3->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(measureline_3);

    addRow(form, verticalLayout, "nameCaption", nameCaption, "theTLName", theTLName, Qt::AlignVCenter);
    addRow(form, verticalLayout, "pathCaption", pathCaption, "theTLPath", theTLPath, Qt::AlignTop);
    addRow(form, verticalLayout, "dateCaption", dateCaption, "theTLDate", theTLDate, Qt::AlignVCenter);
    addRow(form, verticalLayout, "sizeCaption", sizeCaption, "theTLSize", theTLSize, Qt::AlignVCenter);
    addRow(form, verticalLayout, "exposureCaption", exposureCaption, "theTLExpTime", theTLExpTime, Qt::AlignVCenter);
    addRow(form, verticalLayout, "gainCaption", gainCaption, "theTLGain", theTLGain, Qt::AlignVCenter);

    // Has to come last, since it dereferences the widgets created above.
    retranslateUi(form);
}

// Sets only fixed texts and never the value labels, so it can run again after a language change
// without wiping the medium's data.
void MvGuiReportToolUi::retranslateUi(QWidget* form)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiReportToolUi", text); };
    form->setWindowTitle(tr("Form"));
    theDataTableButton->setToolTip(tr("Measurement table"));
    theDataTableButton->setStatusTip(tr("Opens measurement data table"));
    theMediaInfoButton->setToolTip(tr("XMP view"));
    theMediaInfoButton->setStatusTip(tr("Opens XMP metadata tree view"));
    theOptionsViewButton->setToolTip(tr("Options view"));
    theOptionsViewButton->setStatusTip(tr("Opens software options tree view"));
    nameCaption->setText(tr("Name:"));
    pathCaption->setText(tr("Path:"));
    dateCaption->setText(tr("Date:"));
    sizeCaption->setText(tr("Size:"));
    exposureCaption->setText(tr("Exposure:"));
    gainCaption->setText(tr("Gain:"));
}
