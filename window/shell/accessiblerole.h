// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>

namespace veskarn {

// Makes every widget of class Widget read with Role on the accessibility bus
// (a picture, a notification, a window), where Qt would make it a plain
// filler that a screen reader passes over. Call it from the widget's
// constructor: the factory is installed once, when the first one is made.
template <class Widget, QAccessible::Role Role> void ReadAs()
{
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& /*className*/, QObject* object) -> QAccessibleInterface* {
                // dynamic_cast: not every such widget declares Q_OBJECT
                if (auto* const widget = dynamic_cast<Widget*>(object))
                    return new QAccessibleWidget(widget, Role);
                return nullptr;
            });
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace veskarn
