// Run a modal dialog, act in it, end it: a dialog still open once the test has acted is
// ended with kStillOpen, so a broken ending fails the test instead of hanging it.
#pragma once

#include "framework/qt/bound_window.h"
#include "framework/dialog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

inline constexpr int kStillOpen = -2;

// Runs `dlg` modally; `inside` runs once the modal loop has started. Returns DoModal's code.
inline INT_PTR RunModal(CDialog& dlg, std::function<void()> inside)
{
    QTimer::singleShot(0, [&dlg, inside = std::move(inside)] {
        inside();
        if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.EndDialog(kStillOpen);
    });
    return dlg.DoModal();
}

// The visible dialog built from `templateId`, if any.
inline QWidget* ShownDialog(int templateId)
{
    using platform::detail::Window;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Window* window = platform::detail::WindowOf(w);
        if (window && window->Kind() == platform::detail::WindowKind::Dialog && window->Id() == templateId &&
            w->isVisible())
            return w;
    }
    return nullptr;
}

// For a box the program runs modally itself: `open` starts it, and `inside` acts in it
// once its loop has started. Returns whether the box was up by then.
inline bool InModalBox(int templateId, std::function<void()> open, std::function<void(QWidget* box)> inside)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown, templateId, inside = std::move(inside)] {
        QWidget* box = ShownDialog(templateId);
        shown = box != nullptr;
        if (!box) return;
        inside(box);
        if (!box->isVisible()) return;
        if (auto* dialog = dynamic_cast<CDialog*>(platform::detail::WindowOf(box)->Attached()))
            dialog->EndDialog(kStillOpen);
    });
    open();
    return shown;
}
