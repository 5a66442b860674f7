/*
 * Builds the time-lapse form from two static tables: one describes the spin boxes by id, the other
 * groups runs of those ids into captioned rows. setupUi creates the boxes in id order, lays them
 * out row by row with units, radio buttons and separating lines, then adds the info frame through
 * mvinforows. The stored pointers refer to children of the form, so they are valid only while the
 * form lives. fitBoxes and fitInfoRows work on what setupUi stored and must run after it.
 */
#include "mvguitimelapseui.h"

#include "mvcustomspinbox.h"
#include "mvinforows.h"
#include "mvlookhelpers.h"
#include "qshadowlabel.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtGlobal>

namespace {

// The lookup happens at call time, so the static tables can hold plain source texts and still give
// the language installed when setupUi runs.
QString translated(const char* text)
{
    return QCoreApplication::translate("MvGuiTimeLapseUi", text);
}

// The lower limit is not held here: makeBox derives it from the id.
struct BoxSpec
{
    const char* name;
    int maximum;
    const char* unit; // label after the box, or null
};

// The index is the box id. kRows, spinBoxes and the bound of 11 in setupUi rely on this order and
// count, so a new entry means changing them too.
const BoxSpec kBoxes[] = {
    {"theImgCountSpinBox", 86400000, nullptr},
    {"theDurationHoursSpinBox", 99, nullptr},
    {"theDurationMinsSpinBox", 59, "m"},
    {"theDurationSecsSpinBox", 59, "s"},
    {"theDurationMSecsSpinBox", 999, "ms"},
    {"theIntervalMinsSpinBox", 99, "m"},
    {"theIntervalSecsSpinBox", 59, "s"},
    {"theIntervalMSecsSpinBox", 999, "ms"},
    {"theDelayMinsSpinBox", 99, "m"},
    {"theDelaySecsSpinBox", 59, "s"},
    {"theDelayMSecsSpinBox", 999, "ms"},
};

// firstBox and lastBox are inclusive indices into kBoxes: 1 to 4 gives the duration row its hours,
// minutes, seconds and milliseconds.
struct RowSpec
{
    const char* caption;
    int firstBox;
    int lastBox;
    const char* radioName; // null for the delay row
};

// The order here is both the order down the panel and the order of radioButtons.
const RowSpec kRows[] = {
    {"Image Count", 0, 0, "theImgCountRadioBtn"},
    {"Duration", 1, 4, "theDurationRadioBtn"},
    {"Interval", 5, 7, "theIntervalRadioBtn"},
    {"Delay", 8, 10, nullptr},
};

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    return label;
}

// Box 0, the image count, is the exception: it is right-aligned and starts at 2, while the time
// fields are centred and start at 0.
MvCustomSpinBox* makeBox(QWidget* parent, int id)
{
    auto* box = new MvCustomSpinBox(parent);
    box->setObjectName(QLatin1String(kBoxes[id].name));
    box->setFrame(false);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(id == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    box->setRange(id == 0 ? 2 : 0, kBoxes[id].maximum);
    return box;
}

} // namespace

// Meant for one call per object: the lists are appended to, and the rows fetch their boxes with
// spinBoxes.at(id), which matches the ids only if the list was empty at the start.
void Ui_MvGuiTimeLapseUi::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MvGuiTimeLapseUi"));
    auto* layout = new QVBoxLayout(form);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    for (int id = 0; id < 11; ++id)
        spinBoxes.append(makeBox(form, id));

    // Caption, fields and radio button side by side are wider than the tool column: each row
    // puts its caption and radio button above its fields, and the fields close together.
    layout->setContentsMargins(0, layout->contentsMargins().top(), 0, layout->contentsMargins().bottom());
    for (const RowSpec& row : kRows) {
        auto* head = new QHBoxLayout;
        head->setContentsMargins(4, 0, 4, 0);
        auto* caption = new QShadowLabel(form);
        caption->setText(translated(row.caption));
        head->addWidget(caption);
        head->addStretch();
        auto* fields = new QHBoxLayout;
        fields->setSpacing(0);
        fields->addStretch();
        // The interval row, ids 5 to 7, becomes: box, m, colon, box, s, colon, box, ms.
        for (int id = row.firstBox; id <= row.lastBox; ++id) {
            // The hours box stands alone; minutes and later follow a grey ":".
            if (id != row.firstBox) {
                QLabel* colon = makeLabel(form, QStringLiteral(":"));
                colon->setProperty("grayText", true);
                fields->addWidget(colon);
            }
            fields->addWidget(spinBoxes.at(id));
            if (kBoxes[id].unit && row.firstBox != 0) {
                QLabel* unit = makeLabel(form, translated(kBoxes[id].unit));
                QFont font = unit->font();
                font.setFamily(QStringLiteral("Segoe UI"));
                unit->setFont(font);
                fields->addWidget(unit);
            }
        }
        // The radio buttons share the form as parent, so auto-exclusion lets one at a time be
        // checked across the rows.
        if (row.radioName) {
            auto* radio = new QRadioButton(form);
            radio->setObjectName(QLatin1String(row.radioName));
            radio->setAutoExclusive(true);
            head->addWidget(radio);
            radioButtons.append(radio);
        }
        auto* rowLayout = new QVBoxLayout;
        rowLayout->setSpacing(1);
        rowLayout->addLayout(head);
        rowLayout->addLayout(fields);
        layout->addLayout(rowLayout);
        auto* line = new QFrame(form);
        // The size is read before the append below, so the names run from line_1 to line_4.
        line->setObjectName(QStringLiteral("line_%1").arg(lines.size() + 1));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line, 0, Qt::AlignHCenter);
        lines.append(line);
    }

    infoFrame = new QFrame(form);
    infoFrame->setObjectName(QStringLiteral("infoFrame"));
    infoFrame->setFrameShape(QFrame::StyledPanel);
    infoFrame->setFrameShadow(QFrame::Raised);
    infoLayout = new QVBoxLayout(infoFrame);
    infoLayout->setSpacing(3);
    infoLayout->setContentsMargins(3, 3, 3, 3);
    // Not static, since it holds addresses of this object's members: buildRow takes the pointer by
    // reference and stores the new label straight in the member.
    const struct
    {
        const char* caption;
        const char* name;
        const char* initial;
        QLabel** value;
    } infos[] = {
        {"Time Left", "theTimeLeftValLbl", "00:00:00:000", &theTimeLeftValLbl},
        {"Image Left", "theImageLeftValLbl", "0", &theImageLeftValLbl},
        {"Resolution", "theResolutionValLbl", "0 x 0", &theResolutionValLbl},
    };
    for (const auto& info : infos) {
        QLabel* caption = nullptr;
        QHBoxLayout* row = mvinforows::buildRow(infoFrame, caption, *info.value, QLatin1String(info.initial));
        caption->setText(translated(info.caption));
        (*info.value)->setObjectName(QLatin1String(info.name));
        infoLayout->addLayout(row);
        infoRows.append(row);
    }
    layout->addWidget(infoFrame);
    // Matches slots to children by object name, so it has to follow the naming above.
    QMetaObject::connectSlotsByName(form);
}

// Compares the texts with the frame's current width, so the result holds until the width, the font
// or a text changes.
void Ui_MvGuiTimeLapseUi::fitInfoRows()
{
    mvinforows::fitRows(infoFrame, infoLayout, infoRows);
}

// Measures a run of zeros as long as the maximum has digits: 86400000 gives eight zeros, 59 gives
// two.
void Ui_MvGuiTimeLapseUi::fitBoxes()
{
    for (MvCustomSpinBox* box : qAsConst(spinBoxes))
        fitSpinBoxWidth(box, QString(QString::number(box->maximum()).size(), QLatin1Char('0')));
}
