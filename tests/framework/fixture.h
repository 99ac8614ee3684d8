// Small dialogs built from C++ templates, recording the messages they handle.
#pragma once

#include "framework/framework.h"
#include "framework/testing.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace fixture {

enum : int {
    IDD_FIXTURE = 900,
    IDD_INNER = 901,
    IDB_PICTURE = 950,
    IDS_HELLO = 960,
    IDC_LABEL = 10,   // centred static
    IDC_HINT = 11,    // static the dialog colours
    IDC_FIRST = 20,   // digits-only edit
    IDC_SECOND = 21,  // digits-only edit
    IDC_GO = 30,      // push button
    IDC_STOP = 31,    // the id the button takes after a click
    IDC_BOX = 40,     // group box
};

const platform::ResourceBundle& Resources();

// Records what reaches its handlers; its exchange reads two ints with limits 2..8 and 500..60000.
class FixtureDialog : public CDialog {
public:
    explicit FixtureDialog(UINT id = IDD_FIXTURE, CWnd* parent = nullptr) : CDialog(id, parent) {}

    QStringList log;
    QStringList exchanges;  // each exchange step and the control it reached, as they ran
    static inline int ticks = 0;  // timer messages any fixture dialog received
    int first = 4;
    int second = 4000;
    CString label = u"label";
    CStatic boundLabel;
    CButton boundButton;
    bool colourHint = false;   // hint: white text on a hollow brush
    bool paintPicture = false; // erase: the fixture picture instead of the default
    UINT_PTR timerToKillOnTick = 0;
    UINT_PTR timerToDestroyOnTick = 0;  // the window destroys itself from inside its handler

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id);
    void OnGo();
    void OnStop();
    void OnEdited();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSysCommand(UINT id, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The Qt widget behind a window or a dialog's control.
QWidget* WidgetOf(CWnd* wnd);
QWidget* ControlWidget(CWnd& dialog, int id);

}  // namespace fixture
