#pragma once

#include <QString>
#include <QUndoStack>

// Gathers the commands pushed while it lives into one undo macro; nothing without a stack.
class RkUndoMacro
{
public:
    RkUndoMacro(QUndoStack* stack, const QString& text) : m_stack(stack)
    {
        if (m_stack)
            m_stack->beginMacro(text);
    }
    ~RkUndoMacro()
    {
        if (m_stack)
            m_stack->endMacro();
    }
    RkUndoMacro(const RkUndoMacro&) = delete;
    RkUndoMacro& operator=(const RkUndoMacro&) = delete;

private:
    QUndoStack* m_stack;
};
