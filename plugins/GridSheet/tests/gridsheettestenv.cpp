#include "gridsheettestenv.h"

#include "gridsheetresources.h"
#include "guitestenv.h"
#include "mvdatatable.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"
#include "mvgridsheetseams.h"
#include "testmainwindow.h"

#include "kestrixshellresources.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>
#include <QUndoStack>

namespace gridsheettest {

namespace {

constexpr unsigned kValueParam = 5;

RkKernelObjectDataDescr* descriptorOf(int type)
{
    static QMap<int, RkKernelObjectDataDescr*> descriptors;
    RkKernelObjectDataDescr*& descriptor = descriptors[type];
    if (!descriptor) {
        descriptor = new RkKernelObjectDataDescr(type, 6);
        descriptor->addDefaultParamsDescr();
        descriptor->addParamDescr(kValueParam, QStringLiteral("value"), QMetaType::Double, ParamDescr::KeyframeLinear);
    }
    return descriptor;
}

MeasureManipulator* registered(int type, const QString& typeName, const QStringList& names, const QString& unit)
{
    auto* made = new MeasureManipulator(type, typeName, names, unit);
    RkKernelData::getInstance()->registerObjectType(made, type);
    RkKernelData::getInstance()->registerDataDescriptor(descriptorOf(type), type);
    return made;
}

} // namespace

MeasureObject::MeasureObject(RkGsManipulator* manipulator, int type, const QString& name)
    : MvGsObject(manipulator, RkGsEditor::getInstance(), name), m_type(type)
{
}

MeasureManipulator::MeasureManipulator(int type, const QString& typeName, const QStringList& valueNames,
                                       const QString& unit)
    : RkGsManipulator(nullptr, nullptr), m_type(type), m_typeName(typeName), m_unit(unit)
{
    m_valueNames = valueNames;
    m_ownNames = valueNames;
}

int MeasureManipulator::getGsObjectFlags(RkGsObject*)
{
    return flags;
}

QList<QVariant> MeasureManipulator::getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                                        QStringList& units)
{
    units.clear();
    QList<QVariant> values;
    const int index = m_kernelData->getObjectIdx(object);
    const double base = object ? object->getKeyframe(kValueParam, 0).getValue().toDouble() : 0;
    for (const QString& name : names) {
        const bool own = m_valueNames.contains(name) && !invalidNames.contains(name);
        values << (own ? QVariant(base + offset) : QVariant());
        units << (own ? unitOverride.value(name, unitOfObject.value(index, m_unit)) : QString());
    }
    if (shortResults && !values.isEmpty()) {
        values.removeLast();
        units.removeLast();
    }
    return values;
}

QString MeasureManipulator::getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object)
{
    QStringList units;
    const QList<QVariant> values = getCalculatedValues({name}, object, units);
    if (!values.first().isValid())
        return QString();
    return QString::number(values.first().toDouble(), 'f', 3) + QLatin1Char(' ') + units.first();
}

int MeasureManipulator::create(const QString& name, double value)
{
    const RkKernelData::ObjectMap& existing = m_kernelData->getObjectsOfType(m_type);
    const int index = existing.isEmpty() ? 0 : existing.lastKey() + 1;
    RkKernelObjectDataDescr* descriptor = descriptorOf(m_type);
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, QStringLiteral("vis"), true);
    descriptor->setValue(values, QStringLiteral("col"), QColor(Qt::green));
    descriptor->setValue(values, QStringLiteral("dispv"), QString());
    descriptor->setValue(values, QStringLiteral("pos"), QPoint(10, 10));
    descriptor->setValue(values, QStringLiteral("hid"), false);
    descriptor->setValue(values, QStringLiteral("value"), value);
    // The scene object first: the table asks for its name when the kernel reports the creation.
    m_objects.insert(index, new MeasureObject(this, m_type, name));
    m_undoStack->push(new CmdCreateObject(m_type, index, new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0)));
    return index;
}

void MeasureManipulator::change(int index, double value)
{
    RkParamKeyframeVector values(m_type, 6);
    values[kValueParam] = RkParamKeyframe(-1, value);
    m_undoStack->push(new CmdChangeObject(m_type, index, values, false));
}

void MeasureManipulator::reset()
{
    flags = 0x200 | 0x4 | 0x10 | 0x400;
    recalcAll = false;
    offset = 0;
    unitOverride.clear();
    invalidNames.clear();
    unitOfObject.clear();
    shortResults = false;
    m_valueNames = m_ownNames;
    m_objects.clear();
}

MeasureManipulator* distances()
{
    static MeasureManipulator* made =
        registered(kDistanceType, QStringLiteral("Distance"), {QStringLiteral("Length")}, QStringLiteral("mm"));
    return made;
}

MeasureManipulator* angles()
{
    static MeasureManipulator* made = registered(kAngleType, QStringLiteral("Angle"), {QStringLiteral("Angle")},
                                                 QStringLiteral("deg(\u00B0)"));
    return made;
}

MeasureManipulator* unlisted()
{
    static MeasureManipulator* made = [] {
        MeasureManipulator* m = registered(kUnlistedType, QStringLiteral("Note"), {QStringLiteral("Words")}, QString());
        m->flags = 0x4 | 0x10;
        return m;
    }();
    return made;
}

void DataTableTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    guitest::freshProfile();
    initKestrixShellResources();
    initGridSheetResources();
    for (MeasureManipulator* m : {distances(), angles()}) {
        m->reset();
        m->setUndoStackForTest(stack);
    }
    unlisted()->reset();
    unlisted()->flags = 0x4 | 0x10;
    unlisted()->setUndoStackForTest(stack);
    gridsheet::setMenuRunner([this](QMenu* menu, const QPoint&) -> QAction* {
        QAction* answer = nullptr;
        for (QAction* action : menu->actions()) {
            menuTexts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && action->text() == menuAnswer)
                answer = action;
        }
        return answer;
    });
    gridsheet::setColourQuery([this](const QPoint&) {
        ++colourQueries;
        return colourAnswer;
    });
    window = new TestMainWindow;
    tool = new MvToolBase(window, QIcon(), QStringLiteral("Report tool"), QStringLiteral("report"), false);
    panel = new QWidget;
    form = new MvGuiReportToolUi;
    form->setupUi(panel);
    tool->setGuiWidget(panel);
    tool->setEnabled(true, false);
    dataTable = new MvDataTable(window, stack, tool, form);
    dataTable->slotManipulatorsLoadedInKernel();
}

void DataTableTest::TearDown()
{
    guitest::cancelModalActions();
    gridsheet::setMenuRunner({});
    gridsheet::setColourQuery({});
    tool->slotActivate(false);
    editor->setCurrentObject(nullptr, false);
    delete dataTable->dataWindow();
    delete dataTable;
    delete tool;
    delete form;
    delete window;
    for (MeasureManipulator* m : {distances(), angles(), unlisted()})
        m->reset();
    scenetest::SceneTest::TearDown();
}

QString DataTableTest::statistic(const QString& typeName, int row, int column) const
{
    QTableWidget* statistics = dataTable->statisticsTables().value(typeName);
    const QTableWidgetItem* item = statistics ? statistics->item(row, column) : nullptr;
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList DataTableTest::rowNames() const
{
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row)
        names << table()->model()->headerData(row, Qt::Vertical).toString();
    return names;
}

QTableWidget* DataTableTest::table() const
{
    return dataTable->dataWindow()->theTable;
}

} // namespace gridsheettest
