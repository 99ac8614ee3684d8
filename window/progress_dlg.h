// The 成绩 window: the flash trainer's history as a row per level and a chart of the last 30
// days, with the history's export and its clearing. It reads the history once when it opens
// and writes it only when the user clears it.
#pragma once

#include "drill/progress/stats.h"
#include "framework/framework.h"

#include <cstdint>
#include <memory>

class CProgressDlg : public CDialog {
public:
    // `today` is the chart's last day, a local day number as progress::LocalDay gives it.
    explicit CProgressDlg(CWnd* parent, std::int64_t today = TodayOnThisClock());
    ~CProgressDlg() override;

    // The day the machine's clock shows now, in its own time zone.
    static std::int64_t TodayOnThisClock();

protected:
    BOOL OnInitDialog() override;

    // The history read and shown (progress_dlg.cpp).
    void Load();
    void ShowTable();
    void ShowNote();
    void OnExport();
    void OnClear();
    void OnClose();

    // The look (progress_dlg_chart.cpp).
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    void DrawChart(CDC* dc, const CRect& area) const;

    std::int64_t m_today;
    CString m_path;  // the history's; empty when there is no data folder
    progress::Progress m_progress;
    bool m_bEmpty;   // no round read
    CString m_note;  // the read's failure or its skipped lines, on a line of its own
    std::unique_ptr<CFont> m_headFont, m_emptyFont;

    DECLARE_MESSAGE_MAP()
};
