// The real main window, created modelessly on the manual clock, with its drill state in view.
#pragma once

#include "app/sumflash_app.h"
#include "drill/crt_random.h"
#include "window/sumflash_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/expected_boxes.h"
#include "framework/qt/bound_window.h"
#include "framework/testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>

class MainWindowHarness : public CSumflashDlg {
public:
    using CSumflashDlg::m_bAdd;
    using CSumflashDlg::m_nAnswerTime;
    using CSumflashDlg::m_nCount;
    using CSumflashDlg::m_nMaxValue;
    using CSumflashDlg::m_nNum;
    using CSumflashDlg::m_nResult;
    using CSumflashDlg::m_nShowTime;
    using CSumflashDlg::m_pFont;

    // A fresh program: the generator at its first state, the clock at 0.
    static void PrepareProgramStart()
    {
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        CrtSrand(1);
    }

    bool Start() { return Create(IDD_SUMFLASH_DIALOG) != FALSE; }

    // A fresh program's main window, created modelessly; null if it could not be.
    template <class Harness = MainWindowHarness>
    static std::unique_ptr<Harness> StartFresh()
    {
        PrepareProgramStart();
        auto dlg = std::make_unique<Harness>();
        if (!dlg->Start()) return nullptr;
        return dlg;
    }

    QWidget* Widget(int id) const
    {
        CWnd* control = GetDlgItem(id);
        return control && control->m_hWnd ? &platform::detail::Widget(*control->m_hWnd) : nullptr;
    }
    QWidget* Window() const { return m_hWnd ? &platform::detail::Widget(*m_hWnd) : nullptr; }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Widget(id)); }
    QPushButton* RunButton() const { return qobject_cast<QPushButton*>(&platform::detail::Widget(*m_runButton.m_hWnd)); }

    QString Text(int id) const
    {
        CString text;
        if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
        return QString::fromStdU16String(std::u16string(text.View()));
    }
    QString ButtonText() const
    {
        CString text;
        m_runButton.GetWindowText(text);
        return QString::fromStdU16String(std::u16string(text.View()));
    }
    int ButtonId() const { return m_runButton.GetDlgCtrlID(); }
    QString Result() const { return QString::fromStdU16String(m_nResult.ToDecimal()); }
    // The numbers of positions 1 to `count` (the count setting by default) as the fields show them.
    QStringList ShownNumbers(int count = 0) const
    {
        QStringList numbers;
        for (int k = 1; k <= (count ? count : m_nCount); ++k) numbers << Text(IDC_ANSWER + k);
        return numbers;
    }
    bool Visible(int id) const { return Widget(id) && !Widget(id)->isHidden(); }

    // Replaces a settings field's text by typing, as the user would.
    void Type(int id, const QString& digits) const
    {
        QLineEdit* edit = Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, digits);
    }
};
