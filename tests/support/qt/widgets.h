// The Qt suites' way from the main window's harness to its widgets.
#pragma once

#include "tests/support/main_window_harness.h"
#include "tests/support/qt/qt_texts.h"
#include "framework/qt/bound_window.h"

#include <QLineEdit>
#include <QPushButton>

// Null for a null window and for one that has no window handle yet, so the lookups below hand a
// missing control on as null instead of dereferencing it.
inline QWidget* WidgetOf(const CWnd* window)
{
    return window && window->m_hWnd ? &platform::detail::Widget(*window->m_hWnd) : nullptr;
}

inline QWidget* Widget(const MainWindowHarness& dlg, int id)
{
    return WidgetOf(dlg.GetDlgItem(id));
}
inline QWidget* WindowWidget(const MainWindowHarness& dlg)
{
    return WidgetOf(&dlg);
}
inline QLineEdit* Edit(const MainWindowHarness& dlg, int id)
{
    // Null as well when the control exists but is no line edit.
    return qobject_cast<QLineEdit*>(Widget(dlg, id));
}
inline QPushButton* RunButton(const MainWindowHarness& dlg)
{
    return qobject_cast<QPushButton*>(Widget(dlg, dlg.ButtonId()));
}
