#pragma once

#include "mvgslineitem.h"

// A line of a measured group: a base line (base flag 1), or a measured line that hangs on the
// base whose line key is its base key. The link lives only here, never in the kernel. A base
// line carries an active button that marks the base receiving new lines.
class MvGsGroupLine : public MvGsLineItem
{
    Q_OBJECT
public:
    using MvGsLineItem::MvGsLineItem;

    int getBaseFlag() const { return m_baseFlag; }
    void setBaseFlag(int flag) { m_baseFlag = flag; }
    bool isBaseLine() const { return m_baseFlag == 1; }
    const QString& getBaseKey() const { return m_baseKey; }
    void setBaseKey(const QString& key) { m_baseKey = key; }

    void adjustScale(double scale) override;

protected:
    void layoutButtons() override;
    // Only a base line moves as a whole; both node and body drags are reported.
    bool bodyPressMoves() const override { return isBaseLine(); }
    bool reportsBodyDrag() const override { return true; }

private:
    int m_baseFlag = 0;
    QString m_baseKey;
    QPointF m_activeOffset{-10, 10};
};

// The multiple-distance line (type 66658).
class MvGsMultiplyDistance : public MvGsGroupLine
{
    Q_OBJECT
public:
    using MvGsGroupLine::MvGsGroupLine;
    enum { Type = 66658 };
    int type() const override { return Type; }
};

// The parallel-distance line (type 66659).
class MvGsParalellDistance : public MvGsGroupLine
{
    Q_OBJECT
public:
    using MvGsGroupLine::MvGsGroupLine;
    enum { Type = 66659 };
    int type() const override { return Type; }
};
