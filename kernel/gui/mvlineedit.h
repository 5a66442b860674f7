#pragma once

#include "nucleon_export.h"

#include <QLineEdit>

// A line edit whose first click after gaining the focus selects the whole text, so a value can be
// overtyped at once.
class NUCLEON_EXPORT MvLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MvLineEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_selectOnNextClick = false;
};
