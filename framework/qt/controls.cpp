/*
 * Builds a dialog's controls as Qt widgets and passes what the user does with them on to the edge
 * functions. CreateControl picks the widget class for a template's kind, then sets its place,
 * focus policy, enabled state, text and visibility. Each widget's constructor binds its own
 * BoundWindow member, so WindowOf finds the window as soon as the widget exists. Static controls
 * paint themselves and ask edge::ControlLook for colours and font on each paint. ControlText and
 * SetControlText cast by Kind(), so a window's kind must match its widget class.
 */
#include "framework/qt/controls.h"

#include "framework/edge.h"
#include "framework/qt/accessibility.h"
#include "framework/qt/drawing.h"
#include "framework/qt/font_resolution.h"
#include "framework/qt/text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace platform::detail {
namespace {

int HorizontalAlignment(DWORD style)
{
    // The alignment is a value within the masked bits, not a flag, so it is compared whole; other
    // static types align left.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return Qt::AlignHCenter;
    case SS_RIGHT: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QIcon IconResource(int id)
{
    const IconData* icon = backend::LoadIcon(unsigned(id));
    // An unknown id gives an empty QIcon, which paints nothing.
    return icon ? icon->icon : QIcon();
}

}  // namespace

StaticWidget::StaticWidget(QWidget* parent, WindowKind kind, int id, DWORD style, int iconId)
    : QWidget(parent), m_window(*this, kind, id, style), m_iconId(iconId)
{
    setFocusPolicy(Qt::NoFocus);
    InstallAccessibleInterfaces();
}

void StaticWidget::SetText(const QString& text)
{
    // Unchanged text causes neither a repaint nor an announcement.
    if (text == m_text) return;
    // Taken before m_text is overwritten, as the announcement needs both texts.
    const QString before = SpokenText(m_text);
    m_text = text;
    update();
    if (!IsIcon()) AnnounceTextChange(*this, before, SpokenText(m_text));
}

void StaticWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    backend::Painter target{painter};
    const edge::StaticLook look = edge::ControlLook(m_window, target, ToColorRef(palette().color(QPalette::WindowText)),
                                                    ToColorRef(palette().color(QPalette::Window)));
    // With no brush, or a hollow one, nothing is filled and the parent's background stays visible
    // behind the text.
    if (look.brush && !look.brush->hollow) painter.fillRect(rect(), look.brush->color);

    if (m_window.Kind() == WindowKind::Icon) {
        const int size = backend::kIconPixels;
        // Drawn from the top left corner at a fixed size, whatever the widget's own size; an
        // icon's text is never painted.
        IconResource(m_iconId).paint(&painter, QRect(0, 0, size, size));
        return;
    }
    const QFont font = look.font ? look.font->font : this->font();
    painter.setPen(ToQColor(look.textColour));
    if (look.opaqueText) painter.setBackground(ToQColor(look.backColour));
    // In opaque mode Qt fills behind the glyphs with the background colour set just above.
    painter.setBackgroundMode(look.opaqueText ? Qt::OpaqueMode : Qt::TransparentMode);
    DrawText(painter, FontForDevice(font, devicePixelRatioF()));
}

void StaticWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a text control with SS_NOTIFY reports double clicks; the rest take Qt's default
    // handling.
    if (m_window.Kind() == WindowKind::Static && (m_window.Style() & SS_NOTIFY)) edge::DoubleClicked(m_window);
    else QWidget::mouseDoubleClickEvent(event);
}

void StaticWidget::DrawText(QPainter& painter, const QFont& font) const
{
    const DWORD style = m_window.Style();
    int flags = HorizontalAlignment(style);
    // Unless SS_NOPREFIX is set, an ampersand marks the mnemonic: "&Name" is drawn as "Name" with
    // its N marked.
    if (!(style & SS_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    if (!edge::FitsTextToOneLine(m_window)) {
        painter.setFont(font);
        painter.drawText(rect(), flags | Qt::AlignTop | Qt::TextWordWrap, m_text);
        return;
    }
    flags |= Qt::AlignVCenter;
    QFont fitted = font;
    // FitText calls this back with candidate sizes and texts. Each call changes the shared
    // `fitted` font, so the chosen size must be set again afterwards.
    const auto measure = [&](int size, std::u16string_view text) {
        fitted.setPixelSize(size);
        const QString lines = ToQString(text);
        const QFontMetrics metrics(fitted);
        // horizontalAdvance takes no account of line breaks, so text containing one is measured by
        // its bounding rectangle instead.
        if (!lines.contains(u'\n')) return edge::TextExtent{metrics.horizontalAdvance(lines), metrics.height()};
        const QRect needed = metrics.boundingRect(rect(), flags, lines);
        return edge::TextExtent{needed.width(), needed.height()};
    };
    // A font sized in points reports a pixelSize of -1; QFontInfo then gives the size really used.
    const int full = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const edge::FittedText fit = edge::FitText(m_text.toStdU16String(), width(), height(), full, measure);
    fitted.setPixelSize(fit.pixelSize);
    painter.setFont(fitted);
    // TextSingleLine makes Qt treat a line break as a space, so it is left out when the fit has
    // two lines.
    painter.drawText(rect(), flags | (fit.twoLines ? 0 : int(Qt::TextSingleLine)), ToQString(fit.text));
}

EditWidget::EditWidget(QWidget* parent, int id, DWORD style) : QLineEdit(parent), m_window(*this, WindowKind::Edit, id, style)
{
    // ES_CENTER wins if ES_RIGHT is set as well.
    setAlignment(Qt::Alignment((style & ES_CENTER) ? Qt::AlignHCenter : (style & ES_RIGHT) ? Qt::AlignRight
                                                                                           : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    setFrame((style & WS_BORDER) != 0);
    if (style & ES_NUMBER) {
        // Anything but ASCII digits is refused whole, typed or pasted.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    }
    // Every change is told, the program's own writes too: the core drops those.
    connect(this, &QLineEdit::textChanged, this, [this] { edge::Edited(m_window); });
}

ButtonWidget::ButtonWidget(QWidget* parent, int id, DWORD style) : QPushButton(parent), m_window(*this, WindowKind::PushButton, id, style)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { edge::Clicked(m_window); });
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // There is no default button: Enter on a focused button clicks that button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits the clicked signal, so Enter reaches edge::Clicked just as the mouse does,
        // and a disabled button ignores it. Returning with the event accepted keeps the dialog
        // from also taking Enter as its Ok key.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

GroupBoxWidget::GroupBoxWidget(QWidget* parent, int id, DWORD style) : QGroupBox(parent), m_window(*this, WindowKind::GroupBox, id, style)
{
    setFocusPolicy(Qt::NoFocus);
    // Clicks and right-clicks belong to what lies inside the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ComboWidget::ComboWidget(QWidget* parent, int id, DWORD style) : QComboBox(parent), m_window(*this, WindowKind::ComboBox, id, style)
{
    // activated comes from the user only, as CBN_SELCHANGE does.
    connect(this, &QComboBox::activated, this, [this] { edge::SelectionChanged(m_window); });
}

void ComboWidget::Place(const QRect& withList)
{
    const int closed = sizeHint().height();
    setGeometry(withList.x(), withList.y(), withList.width(), closed);
    // For example, with a closed height of 24, a font height of 16 and a rectangle 120 high, an
    // item counts as 18 pixels and (120 - 24) / 18 shows 5 items. A rectangle lower than the
    // closed box still shows one.
    const int item = std::max(1, fontMetrics().height() + 2);
    setMaxVisibleItems(std::max(1, (withList.height() - closed) / item));
}

CheckWidget::CheckWidget(QWidget* parent, int id, DWORD style) : QCheckBox(parent), m_window(*this, WindowKind::CheckBox, id, style)
{
    // clicked, unlike toggled, stays silent when the program calls setChecked.
    connect(this, &QCheckBox::clicked, this, [this] { edge::Clicked(m_window); });
}

void CheckWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter is the dialog's, as on the platform the framework follows; Space checks.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key goes on to the parent, where DialogWidget::keyPressEvent turns it into
        // DialogKey::Ok.
        event->ignore();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

QWidget* CreateControl(QWidget& dialog, const ControlTemplate& t, const QRect& geometry)
{
    QWidget* widget = nullptr;
    const QString text = QString::fromUtf16(t.text ? t.text : u"");
    switch (t.kind) {
    case ControlKind::Static: widget = new StaticWidget(&dialog, WindowKind::Static, t.id, t.style, 0); break;
    case ControlKind::Icon: widget = new StaticWidget(&dialog, WindowKind::Icon, t.id, t.style, t.iconId); break;
    case ControlKind::Edit: widget = new EditWidget(&dialog, t.id, t.style); break;
    case ControlKind::PushButton: widget = new ButtonWidget(&dialog, t.id, t.style); break;
    case ControlKind::GroupBox: widget = new GroupBoxWidget(&dialog, t.id, t.style); break;
    case ControlKind::ComboBox: widget = new ComboWidget(&dialog, t.id, t.style); break;
    case ControlKind::CheckBox: widget = new CheckWidget(&dialog, t.id, t.style); break;
    case ControlKind::Dialog: return nullptr;  // no template lists one among its controls
    }
    // A combo box's template height includes its dropped list, so setGeometry would make the
    // closed box far too tall.
    if (t.kind == ControlKind::ComboBox) static_cast<ComboWidget*>(widget)->Place(geometry);
    else widget->setGeometry(geometry);
    if (t.kind == ControlKind::Icon) {
        // An icon control takes the icon's size, as the icon is drawn unscaled.
        const int size = backend::kIconPixels;
        widget->resize(size, size);
    }
    // Without WS_TABSTOP a control is skipped by Tab but still takes the focus on a click. Static
    // controls and group boxes keep the NoFocus of their constructors.
    if (t.kind == ControlKind::Edit || t.kind == ControlKind::PushButton || t.kind == ControlKind::ComboBox ||
        t.kind == ControlKind::CheckBox)
        widget->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setEnabled(!(t.style & WS_DISABLED));
    // The edit's textChanged is already connected, so a non-empty template text reaches
    // edge::Edited from here.
    SetControlText(*WindowOf(widget), text);
    // Set explicitly even when false: Qt shows a new child together with its parent unless it was
    // hidden on purpose.
    widget->setVisible((t.style & WS_VISIBLE) != 0);
    return widget;
}

QString ControlText(const Window& control)
{
    QWidget& w = Widget(control);
    switch (control.Kind()) {
    case WindowKind::Static:
    case WindowKind::Icon: return static_cast<StaticWidget&>(w).Text();
    case WindowKind::Edit: return static_cast<QLineEdit&>(w).text();
    case WindowKind::PushButton: return static_cast<QPushButton&>(w).text();
    case WindowKind::GroupBox: return static_cast<QGroupBox&>(w).title();
    case WindowKind::ComboBox: return static_cast<QComboBox&>(w).currentText();
    case WindowKind::CheckBox: return static_cast<QCheckBox&>(w).text();
    case WindowKind::Dialog: return w.windowTitle();
    }
    return {};
}

void SetControlText(Window& control, const QString& text)
{
    // Goes through the same setters as any later change, with their effects: a static control may
    // announce the text, and an edit emits textChanged if it differs.
    QWidget& w = Widget(control);
    switch (control.Kind()) {
    case WindowKind::Static:
    case WindowKind::Icon: static_cast<StaticWidget&>(w).SetText(text); break;
    case WindowKind::Edit: static_cast<QLineEdit&>(w).setText(text); break;
    case WindowKind::PushButton: static_cast<QPushButton&>(w).setText(text); break;
    case WindowKind::GroupBox: static_cast<QGroupBox&>(w).setTitle(text); break;
    case WindowKind::ComboBox: break;  // a list's text is its selected item's
    case WindowKind::CheckBox: static_cast<QCheckBox&>(w).setText(text); break;
    case WindowKind::Dialog: w.setWindowTitle(text); break;
    }
}

}  // namespace platform::detail
