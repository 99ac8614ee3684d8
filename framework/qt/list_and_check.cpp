// The combo box's items and the check box's check, for the Qt backend.
#include "framework/backend.h"
#include "framework/qt/bound_window.h"
#include "framework/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace platform::backend {

namespace {
QComboBox* ComboOf(const Window& combo)
{
    return combo.Kind() == detail::WindowKind::ComboBox ? static_cast<QComboBox*>(&detail::Widget(combo)) : nullptr;
}
QCheckBox* CheckOf(const Window& box)
{
    return box.Kind() == detail::WindowKind::CheckBox ? static_cast<QCheckBox*>(&detail::Widget(box)) : nullptr;
}
}  // namespace

void AddListItem(Window& combo, std::u16string_view text)
{
    if (QComboBox* c = ComboOf(combo)) {
        // The first item would become the selection: a list starts with none, as the system's does.
        const QSignalBlocker quiet(c);
        c->addItem(QString::fromUtf16(text.data(), qsizetype(text.size())));
        if (c->count() == 1) c->setCurrentIndex(-1);
    }
}

void SelectListItem(Window& combo, int index)
{
    if (QComboBox* c = ComboOf(combo)) c->setCurrentIndex(index);
}

int SelectedListItem(const Window& combo)
{
    const QComboBox* c = ComboOf(combo);
    return c ? c->currentIndex() : -1;
}

void SetChecked(Window& box, bool checked)
{
    if (QCheckBox* c = CheckOf(box)) c->setChecked(checked);
}

bool IsChecked(const Window& box)
{
    const QCheckBox* c = CheckOf(box);
    return c && c->isChecked();
}

}  // namespace platform::backend
