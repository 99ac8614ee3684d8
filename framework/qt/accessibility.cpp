/*
 * Describes dialogs and static controls to screen readers through Qt's accessibility layer.
 * InstallAccessibleInterfaces registers a factory that Qt calls with an object; it answers with an
 * adapter for the two widget kinds and null for others, which leaves those to Qt's other
 * factories. The adapters keep no copy of titles, texts or control lists but read them from the
 * widget on each call. Changes therefore need an event, which AnnounceTextChange sends for texts.
 */
#include "framework/qt/accessibility.h"

#include "framework/backend.h"
#include "framework/qt/controls.h"
#include "framework/qt/dialog_widget.h"
#include "framework/qt/text.h"
#include "framework/edge.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform::detail {
namespace {

// A dialog is named by its title, and its controls come in template order, which is the
// tab order, whatever their stacking.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(DialogWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override
    {
        // A name the program set wins; the title fills in only while that name is empty.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(Controls().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const auto& controls = Controls();
        if (index < 0 || index >= int(controls.size())) return nullptr;
        // The index is the position in Controls(), the same list that indexOfChild searches, so
        // the two agree.
        return QAccessible::queryAccessibleInterface(&Widget(*controls[std::size_t(index)]));
    }

    // Compares the widget behind the interface rather than the interface pointer, and gives -1 for
    // null or a foreign child.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto& controls = Controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (child && child->object() == &Widget(*controls[i])) return int(i);
        return -1;
    }

private:
    const std::vector<Window*>& Controls() const
    {
        // The cast holds because the constructor accepts only a DialogWidget.
        return static_cast<DialogWidget*>(widget())->PlatformWindow().Controls();
    }
};

// Static text reads its text, as name and as a text a reader can go through; an icon is
// a graphic, named only if the program names it.
class StaticAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is chosen once, here; text() and interface_cast() go by it afterwards.
    explicit StaticAccessible(StaticWidget* control)
        : QAccessibleWidget(control, control->IsIcon() ? QAccessible::Graphic : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString given = widget()->accessibleName();
        // An unnamed icon returns an empty name instead of falling through to its text.
        if (!given.isEmpty() || role() == QAccessible::Graphic) return given;
        return Spoken();
    }

    // The text interface is a second base at its own address, so the static_cast must adjust the
    // pointer before it becomes void*. Graphics do not offer the interface.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && role() == QAccessible::StaticText)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Read-only text with no caret and no selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets count in the spoken text, not the raw one. Since mid takes a length, 2 to 5
        // becomes mid(2, 3).
        return Spoken().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Spoken().size()); }
    // The empty rectangle, like the -1 below, tells the reader that character positions are not
    // available.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Spoken() const { return SpokenText(static_cast<const StaticWidget*>(widget())->Text()); }
};

// Must test for the framework's own widget types, as Qt passes in objects of any class. Qt takes
// ownership of the returned adapter.
QAccessibleInterface* FrameworkInterface(const QString&, QObject* object)
{
    if (auto* control = dynamic_cast<StaticWidget*>(object)) return new StaticAccessible(control);
    if (auto* dialog = dynamic_cast<DialogWidget*>(object)) return new DialogAccessible(dialog);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    // The static initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(FrameworkInterface);
        return true;
    }();
    (void)installed;
}

QString SpokenText(const QString& text)
{
    const std::u16string_view spoken = edge::SpokenText(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())));
    return ToQString(spoken);
}

void AnnounceTextChange(QWidget& control, const QString& before, const QString& after)
{
    // A name the program gave stays what the reader hears.
    if (before == after || !control.accessibleName().isEmpty()) return;
    // Two events go out because an unnamed control's text is also its name: the first reports the
    // edited text, replaced from offset 0, the second tells readers to fetch the name again.
    QAccessibleTextUpdateEvent changed(&control, 0, before, after);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent renamed(&control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

}  // namespace platform::detail

namespace platform::backend {

// Qt announces every call as a change; only a real one is news to a reader.
void SetAccessibleName(Window& window, std::u16string_view name)
{
    QWidget& widget = detail::Widget(window);
    // Compares with the current name first, so setting the same name twice stays silent.
    if (const QString given = detail::ToQString(name); widget.accessibleName() != given) widget.setAccessibleName(given);
}

void SetAccessibleDescription(Window& window, std::u16string_view description)
{
    QWidget& widget = detail::Widget(window);
    if (const QString given = detail::ToQString(description); widget.accessibleDescription() != given)
        widget.setAccessibleDescription(given);
}

}  // namespace platform::backend
