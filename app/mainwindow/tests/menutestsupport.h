#pragma once

#include <QAction>
#include <QList>
#include <QString>

// The action with that caption among the actions, or null.
inline QAction* actionNamed(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}
