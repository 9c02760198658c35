#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

// The entry of a menu whose text, with its key after a tab, is text; none where the menu has no such entry.
inline QAction* menuEntry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
