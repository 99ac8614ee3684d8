// The control kinds dialog templates use, each a Qt widget carrying its Window.
#pragma once

#include "framework/qt/bound_window.h"
#include "framework/resource_bundle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace platform::detail {

// Static text and icons: they draw with what their dialog's WM_CTLCOLOR hands them.
class StaticWidget : public QWidget {
public:
    StaticWidget(QWidget* parent, WindowKind kind, int id, DWORD style, int iconId);
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    bool IsIcon() const { return m_window.Kind() == WindowKind::Icon; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DrawText(QPainter& painter, const QFont& font) const;

    BoundWindow m_window;
    QString m_text;
    int m_iconId;
};

class EditWidget : public QLineEdit {
public:
    EditWidget(QWidget* parent, int id, DWORD style);

private:
    BoundWindow m_window;
};

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(QWidget* parent, int id, DWORD style);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BoundWindow m_window;
};

class GroupBoxWidget : public QGroupBox {
public:
    GroupBoxWidget(QWidget* parent, int id, DWORD style);

private:
    BoundWindow m_window;
};

// A drop-down list: the user's choice is CBN_SELCHANGE, the program's none.
class ComboWidget : public QComboBox {
public:
    ComboWidget(QWidget* parent, int id, DWORD style);
    // A rectangle as the platform the framework follows means it: its height is the dropped
    // list's; the closed box is as tall as its font makes it.
    void Place(const QRect& withList);

private:
    BoundWindow m_window;
};

// A check box that checks itself when clicked, and reports the click as BN_CLICKED.
class CheckWidget : public QCheckBox {
public:
    CheckWidget(QWidget* parent, int id, DWORD style);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BoundWindow m_window;
};

// Builds the control `t` inside `dialog`, at `geometry` in pixels; null for no control kind.
QWidget* CreateControl(QWidget& dialog, const ControlTemplate& t, const QRect& geometry);

// Text as the control shows it, and how the program replaces it.
QString ControlText(const Window& control);
void SetControlText(Window& control, const QString& text);

}  // namespace platform::detail
