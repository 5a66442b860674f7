#include "prefelementsofstylepage.h"

#include "colorcomboboxdelegate.h"
#include "prefpageframe.h"
#include "rkappsettings.h"

#include <QColor>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>

namespace {

QLineEdit* colorField(QComboBox* combo)
{
    auto* field = new QLineEdit(combo);
    field->setReadOnly(true);
    combo->setLineEdit(field);
    return field;
}

void fillColors(QComboBox* combo)
{
    for (const QString& name : QColor::colorNames()) {
        const QColor color(name);
        combo->addItem(QString(), color);
        combo->setItemData(combo->count() - 1, color, Qt::BackgroundRole);
    }
}

QString storedSheet(const QString& value)
{
    return QStringLiteral("QLineEdit { background-color: ") + value + QStringLiteral("; }");
}

QString pickedSheet(const QString& name)
{
    return QStringLiteral("QLineEdit { background-color:") + name + QStringLiteral(" }");
}

} // namespace

PrefElementsOfStylePage::PrefElementsOfStylePage(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    m_borderColorEdit = colorField(borderColorComboBox);
    m_gridColorEdit = colorField(gridColorComboBox);

    connect(fontNameComboBox, &QFontComboBox::currentFontChanged, this, &PrefElementsOfStylePage::onFontComboBoxChanged);
    connect(fontStyleComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrefElementsOfStylePage::onStyleComboBoxChanged);
    connect(borderWidthComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrefElementsOfStylePage::onBorderWidthComboBoxChanged);
    connect(borderColorComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrefElementsOfStylePage::onBorderColorComboBoxChanged);
    connect(gridColorComboBox, qOverload<int>(&QComboBox::activated), this,
            &PrefElementsOfStylePage::onGridColorComboBoxChanged);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &PrefElementsOfStylePage::slotRefreshGui);

    fillStyles(fontNameComboBox->currentFont());
    borderColorComboBox->setItemDelegate(new ColorComboBoxDelegate(borderColorComboBox));
    gridColorComboBox->setItemDelegate(new ColorComboBoxDelegate(gridColorComboBox));
    fillColors(borderColorComboBox);
    fillColors(gridColorComboBox);
    const QStringList names = QColor::colorNames();
    const QString initial = pickedSheet(names.value(11));
    m_borderColorEdit->setStyleSheet(initial);
    m_gridColorEdit->setStyleSheet(initial);
    slotRefreshGui();
}

void PrefElementsOfStylePage::fillStyles(const QFont& font)
{
    const QString previous = fontStyleComboBox->currentText();
    fontStyleComboBox->clear();
    fontStyleComboBox->addItems(QFontDatabase().styles(font.family()));
    const int row = fontStyleComboBox->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive);
    fontStyleComboBox->setCurrentIndex(row >= 0 ? row : 0);
}

void PrefElementsOfStylePage::onFontComboBoxChanged(const QFont& font)
{
    fillStyles(font);
    RkAppSettings::setValue(QStringLiteral("ES_Font_Name"), fontNameComboBox->currentText());
}

void PrefElementsOfStylePage::onStyleComboBoxChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("ES_Font_Style"), fontStyleComboBox->itemText(index));
}

void PrefElementsOfStylePage::onBorderWidthComboBoxChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("ES_Border_Width"), borderWidthComboBox->itemText(index));
}

QString PrefElementsOfStylePage::pickColor(QComboBox* combo, QLineEdit* field, int index)
{
    const QString name = combo->itemData(index, Qt::BackgroundRole).value<QColor>().name();
    field->setStyleSheet(pickedSheet(name));
    return name;
}

void PrefElementsOfStylePage::onBorderColorComboBoxChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("ES_Border_Color"), pickColor(borderColorComboBox, m_borderColorEdit, index));
}

void PrefElementsOfStylePage::onGridColorComboBoxChanged(int index)
{
    RkAppSettings::setValue(QStringLiteral("ES_Grid_Color"), pickColor(gridColorComboBox, m_gridColorEdit, index));
}

void PrefElementsOfStylePage::slotRefreshGui()
{
    if (!prefpage::hasProfile())
        return;
    // Exact text, never setCurrentFont, which matches loosely. A change of the selection stores
    // the family now shown through currentFontChanged.
    const int fontRow = fontNameComboBox->findText(
        RkAppSettings::value(QStringLiteral("ES_Font_Name"), QStringLiteral("Arial")).toString(),
        Qt::MatchExactly | Qt::MatchCaseSensitive);
    fontNameComboBox->setCurrentIndex(fontRow >= 0 ? fontRow : 0);

    const int styleRow = fontStyleComboBox->findText(
        RkAppSettings::value(QStringLiteral("ES_Font_Style"), QStringLiteral("Normal")).toString(),
        Qt::MatchExactly | Qt::MatchCaseSensitive);
    fontStyleComboBox->setCurrentIndex(styleRow >= 0 ? styleRow : 0);

    m_gridColorEdit->setStyleSheet(
        storedSheet(RkAppSettings::value(QStringLiteral("ES_Grid_Color"), QStringLiteral("red")).toString()));

    const int widthRow = borderWidthComboBox->findText(
        RkAppSettings::value(QStringLiteral("ES_Border_Width"), QStringLiteral("2px")).toString(),
        Qt::MatchExactly | Qt::MatchCaseSensitive);
    borderWidthComboBox->setCurrentIndex(widthRow >= 0 ? widthRow : 1);

    m_borderColorEdit->setStyleSheet(
        storedSheet(RkAppSettings::value(QStringLiteral("ES_Border_Color"), QStringLiteral("red")).toString()));
}
