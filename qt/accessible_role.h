// The role assistive tools take a widget class of ours for, where Qt would
// give it that of the Qt class it derives from.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
#include <QString>
#include <QWidget>

namespace velmor {

// Every `Widget` is `role` to assistive tools; installed once for the
// program, however many widgets ask.
template <class Widget, QAccessible::Role role>
void GiveAccessibleRole() {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
      if (className != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
      auto* widget = qobject_cast<QWidget*>(object);
      return widget == nullptr ? nullptr : new QAccessibleWidget(widget, role);
    });
    return true;
  }();
  (void)installed;
}

}  // namespace velmor
