/*
 * Supplies the resources and the dialog that the framework tests run against: two dialog
 * templates, one string and a bitmap in two densities, all built in memory. Resources() bundles
 * them, and a test installs that bundle before it creates a dialog by id. FixtureDialog's handlers
 * append a line to its log as messages arrive, so tests read the order and number of messages from
 * there, while public flags switch on optional behaviour inside the handlers. WidgetOf and
 * ControlWidget lead from the framework's windows to the Qt widgets that tests click, type into or
 * render.
 */
#include "fixture.h"

#include "framework/qt/bound_window.h"
#include "framework/testing.h"

#include <QBuffer>
#include <QImage>

namespace fixture {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER;

// Neither static has WS_TABSTOP, so the first edit is the first tab stop although two controls
// come before it; the initial-focus test relies on this.
const platform::ControlTemplate kFixtureControls[] = {
    {platform::ControlKind::Static, u"", IDC_LABEL, 10, 10, 60, 20, kChild | SS_CENTER | SS_CENTERIMAGE, 0, 0},
    {platform::ControlKind::Static, u"hint", IDC_HINT, 80, 10, 60, 20, kChild | SS_CENTER | SS_CENTERIMAGE, 0, 0},
    {platform::ControlKind::Edit, u"", IDC_FIRST, 10, 40, 40, 14, kEdit, 0, 0},
    {platform::ControlKind::Edit, u"", IDC_SECOND, 60, 40, 40, 14, kEdit, 0, 0},
    {platform::ControlKind::PushButton, u"Go", IDC_GO, 110, 40, 50, 14, kChild | WS_TABSTOP, 0, 0},
    {platform::ControlKind::GroupBox, u"", IDC_BOX, 4, 4, 150, 30, kChild | BS_GROUPBOX, 0, 0},
};

const platform::ControlTemplate kInnerControls[] = {
    {platform::ControlKind::Static, u"inner", IDC_STATIC, 10, 10, 60, 10, kChild | SS_LEFT, 0, 0},
};

constexpr DWORD kDialogStyle = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

// Sizes are in dialog units. At 1.5 pixels each, the 170 × 70 fixture gets a client area of 255 ×
// 105 pixels, the numbers the placement test compares.
const platform::DialogTemplate kDialogs[] = {
    {IDD_FIXTURE, 0, 0, 170, 70, kDialogStyle, WS_EX_APPWINDOW, u"Fixture", u"宋体", 9, kFixtureControls},
    {IDD_INNER, 0, 0, 80, 30, kDialogStyle, 0, u"Inner", u"宋体", 9, kInnerControls},
};

const platform::StringResource kStrings[] = {{IDS_HELLO, u"你好"}};

// A 300 × 120 picture, red on its left half and green on its right, and its double-density twin.
QByteArray Picture(int scale)
{
    QImage image(300 * scale, 120 * scale, QImage::Format_RGB32);
    image.fill(QColor(0, 200, 0));
    // Halving the scaled width keeps the colour boundary in the same logical place: 150 of 300
    // columns are red at scale 1, 300 of 600 at scale 2.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x) image.setPixelColor(x, y, QColor(200, 0, 0));
    if (scale == 2) image.setPixelColor(1, 1, QColor(0, 0, 200));  // only the dense picture has it
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // BMP stores the pixels without loss, so tests can compare exact colours after loading.
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

const platform::ResourceBundle& Resources()
{
    // The table below is built from raw pointers into these arrays, so they are static and
    // declared before it; as locals they would leave the bundle pointing at freed bytes after the
    // first call.
    static const QByteArray picture = Picture(1);
    static const QByteArray picture2x = Picture(2);
    static const platform::FileResource files[] = {
        {platform::FileKind::Bitmap, IDB_PICTURE, {reinterpret_cast<const unsigned char*>(picture.data()), std::size_t(picture.size())}, {reinterpret_cast<const unsigned char*>(picture2x.data()), std::size_t(picture2x.size())}},
    };
    static const platform::ResourceBundle bundle{kDialogs, kStrings, files, nullptr};
    return bundle;
}

// The one button has two entries because its id alternates between IDC_GO and IDC_STOP; its
// current id picks the handler. Both edits share a handler, so the log does not tell which of them
// changed.
BEGIN_MESSAGE_MAP(FixtureDialog, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(IDC_GO, &FixtureDialog::OnGo)
    ON_BN_CLICKED(IDC_STOP, &FixtureDialog::OnStop)
    ON_EN_UPDATE(IDC_FIRST, &FixtureDialog::OnEdited)
    ON_EN_UPDATE(IDC_SECOND, &FixtureDialog::OnEdited)
END_MESSAGE_MAP()

void FixtureDialog::DoDataExchange(CDataExchange* dx)
{
    log << QStringLiteral("exchange");
    // A value step names the control a failure would point at; a binding, the control bound.
    const auto ran = [&](const char* step, int id) { exchanges << QStringLiteral("%1 %2").arg(step).arg(id); };
    DDX_Text(dx, IDC_LABEL, label);
    ran("text", dx->m_idLastControl);
    DDX_Text(dx, IDC_FIRST, first);
    ran("int", dx->m_idLastControl);
    // The range check follows its own field's exchange because it reports against the last control
    // exchanged. The value is stored before it is checked: "9" leaves 9 in the member, and the
    // failure then ends the exchange before the second field is read.
    DDV_MinMaxInt(dx, first, 2, 8);
    ran("range", dx->m_idLastControl);
    DDX_Text(dx, IDC_SECOND, second);
    ran("int", dx->m_idLastControl);
    DDV_MinMaxInt(dx, second, 500, 60000);
    ran("range", dx->m_idLastControl);
    // Bindings come after the value steps, so a pass that fails validation does not reach them.
    DDX_Control(dx, IDC_LABEL, boundLabel);
    ran("control", boundLabel.GetDlgCtrlID());
    DDX_Control(dx, IDC_GO, boundButton);
    ran("control", boundButton.GetDlgCtrlID());
}

void FixtureDialog::OnTimer(UINT_PTR id)
{
    ++ticks;  // first, before anything that reads this window
    log << QStringLiteral("timer %1 at %2").arg(id).arg(platform::ClockNow());
    // Killing the timer after the log entry means the tick that stops it is still recorded.
    if (id == timerToKillOnTick) KillTimer(id);
    CDialog::OnTimer(id);
    // Destruction comes last, after the base handler, so nothing in this function uses the window
    // once it is gone.
    if (id == timerToDestroyOnTick) DestroyWindow();
}

void FixtureDialog::OnGo()
{
    log << QStringLiteral("go");
    // The next click on the same button arrives under the new id and so goes to OnStop, which
    // swaps it back.
    boundButton.SetDlgCtrlID(IDC_STOP);
}

void FixtureDialog::OnStop()
{
    log << QStringLiteral("stop");
    boundButton.SetDlgCtrlID(IDC_GO);
}

void FixtureDialog::OnEdited()
{
    log << QStringLiteral("edited");
}

HBRUSH FixtureDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // The base handler runs first to supply the default brush; the hint's settings below then
    // override the colours on the same device context.
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    log << QStringLiteral("ctlcolor %1").arg(control->GetDlgCtrlID());
    if (colourHint && control->GetDlgCtrlID() == IDC_HINT) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkMode(TRANSPARENT);
        // A hollow brush paints nothing, so whatever the erase step drew stays visible behind the
        // text.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return brush;
}

BOOL FixtureDialog::OnEraseBkgnd(CDC* dc)
{
    log << QStringLiteral("erase");
    if (!paintPicture) return CDialog::OnEraseBkgnd(dc);
    CRect client;
    GetClientRect(client);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap picture;
    picture.LoadBitmap(IDB_PICTURE);
    CBitmap* previous = memory.SelectObject(&picture);
    // A straight copy without scaling: the 255 × 105 client area takes the top left part of the
    // 300 × 120 picture.
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the device context before it is deleted, since GDI does not allow
    // deleting one that is still selected.
    memory.SelectObject(previous);
    picture.DeleteObject();
    memory.DeleteDC();
    return TRUE;
}

void FixtureDialog::OnSysCommand(UINT id, LPARAM lParam)
{
    log << QStringLiteral("syscommand %1").arg(id);
    CDialog::OnSysCommand(id, lParam);
}

QWidget* WidgetOf(CWnd* wnd)
{
    // A null pointer and a window without a handle both give null, so a lookup of an absent
    // control passes through ControlWidget as null.
    return wnd && wnd->m_hWnd ? &platform::detail::Widget(*wnd->m_hWnd) : nullptr;
}

QWidget* ControlWidget(CWnd& dialog, int id)
{
    return WidgetOf(dialog.GetDlgItem(id));
}

}  // namespace fixture
