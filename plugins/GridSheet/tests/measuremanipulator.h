#pragma once

#include "mvgsobject.h"
#include "rkgsmanipulator.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QUndoStack;

namespace gridsheettest {

// A measurement object in the scene: only its type and name matter here.
class MeasureObject : public MvGsObject
{
    Q_OBJECT

public:
    MeasureObject(RkGsManipulator* manipulator, int type, const QString& name);
    int type() const override { return m_type; }
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool isMoving() override { return false; }
    bool isNodeMoving() override { return false; }

private:
    int m_type;
};

// A measurement tool as the table sees it: one object type, value names with one unit each, the
// values kept in the kernel object's parameter 5 (so a change command changes them), and the
// flag bits the test gives. Registered once per program, like a plug-in's.
class MeasureManipulator : public RkGsManipulator
{
    Q_OBJECT

public:
    MeasureManipulator(int type, const QString& typeName, const QStringList& valueNames, const QString& unit);

    int getObjectType() override { return m_type; }
    int getGsObjectFlags(RkGsObject* object) override;
    QStringList getObjectTypeNames() override { return {m_typeName}; }
    QString getObjectTypeName(int) const override { return m_typeName; }
    QString getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object) override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    bool allObjectsNeedRecalc() override { return recalcAll; }

    // Creates the kernel object with its scene object through the undo stack; returns its index.
    int create(const QString& name, double value);
    // Changes the object's value through the undo stack.
    void change(int index, double value);
    void reset();
    void setUndoStackForTest(QUndoStack* stack) { m_undoStack = stack; }
    void setValueNamesForTest(const QStringList& names) { m_valueNames = names; }

    int flags = 0x200 | 0x4 | 0x10 | 0x400;
    bool recalcAll = false;
    // Added to every value: what another object's change does to a recalculated one.
    double offset = 0;
    // Per value name: a unit other than the manipulator's, or an invalid value (null variant).
    QMap<QString, QString> unitOverride;
    QStringList invalidNames;
    // Units per object index, when the test wants them to differ.
    QMap<int, QString> unitOfObject;
    // Answers one value and unit fewer than asked.
    bool shortResults = false;

private:
    int m_type;
    QString m_typeName;
    QString m_unit;
    QStringList m_ownNames;
};

// Registers a listed manipulator of the type with the kernel, with its data descriptor.
MeasureManipulator* registerMeasureManipulator(int type, const QString& typeName, const QStringList& valueNames,
                                               const QString& unit);

} // namespace gridsheettest
