/*
 * Installs, once per process, an accessibility factory that gives the library and models top-level
 * widgets the Window role.
 */
#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace pelmark::workspace {
namespace {

QAccessibleInterface *toolWindowInterface(const QString &className, QObject *object)
{
    // Other classes get null, so Qt builds its default interface.
    if (className != QLatin1String("pelmark::workspace::LibraryWindow") &&
        className != QLatin1String("pelmark::workspace::ModelsWindow"))
        return nullptr;
    auto *window = qobject_cast<QWidget *>(object);
    return window && window->isWindow() ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

void tellToolWindowsAsWindows()
{
    // A function-local static runs its initializer once, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(toolWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace pelmark::workspace
