/*
 * Shows the kept history as a table by level, with a description of the chart for screen readers,
 * and lets the user export or clear it. Load is the centre: it reads the history file, computes
 * m_progress from its records and refills the texts, first when the dialog opens and again after a
 * clearing. Its failures end up in m_note, and an empty m_path tells the two buttons that there is
 * no file to work on. Everything is reckoned against m_today, set once in the constructor, so a
 * window left open past midnight keeps its day.
 */
#include "window/progress_dlg.h"

#include "drill/flash/levels.h"
#include "drill/progress/history.h"
#include "drill/progress/local_time.h"
#include "framework/save_dialog.h"
#include "framework/user_files.h"
#include "res/resource.h"
#include "window/kept_files.h"

#include <string>

namespace {
constexpr const char16_t* kExportWhat = u"导出的文件";
constexpr const char16_t* kEmptyText = u"还没有成绩记录。";

constexpr int kHeadings[] = {IDC_PROGRESS_HEAD_LEVEL, IDC_PROGRESS_HEAD_PLAYED, IDC_PROGRESS_HEAD_SHARE,
                             IDC_PROGRESS_HEAD_STREAK, IDC_PROGRESS_HEAD_LAST};

std::u16string Number(long long value) { return std::u16string(DecimalText(value).View()); }

// Pads to two places, 7 to "07"; a longer number is left whole.
std::u16string TwoDigits(int value)
{
    std::u16string text = Number(value);
    if (text.size() < 2) text.insert(text.begin(), u'0');
    return text;
}

std::u16string LevelText(int level) { return level == flash::kCustom ? u"自定义" : flash::NumberedLevelName(level); }

// Days are plain day numbers, so yesterday is today less one, across months and years too. A day
// after today, as when the clock was set back, falls through to the full date.
std::u16string DayText(std::int64_t day, std::int64_t today)
{
    if (day == today) return u"今天";
    if (day == today - 1) return u"昨天";
    const progress::Date date = progress::DateOfDay(day);
    return Number(date.year) + u"-" + TwoDigits(date.month) + u"-" + TwoDigits(date.day);
}

// The share right in whole percent, rounded down: 199 of 200 is not yet 100%.
std::u16string ShareText(const progress::LevelRow& row) { return Number(100LL * row.right / row.played) + u"%"; }
}  // namespace

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_PROGRESS_EXPORT, &CProgressDlg::OnExport)
    ON_BN_CLICKED(IDC_PROGRESS_CLEAR, &CProgressDlg::OnClear)
    ON_BN_CLICKED(IDC_PROGRESS_CLOSE, &CProgressDlg::OnClose)
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(CWnd* parent, std::int64_t today)
    : CDialog(IDD_PROGRESS_DIALOG, parent), m_today(today), m_bEmpty(true)
{
}

CProgressDlg::~CProgressDlg() = default;

// The day by local time, so "今天" changes at local midnight and not at UTC's.
std::int64_t CProgressDlg::TodayOnThisClock()
{
    return progress::LocalDay(LocalNow());
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString top;
    top.Format(u"第 %d 级", int(flash::Levels().size()));
    GetDlgItem(IDC_PROGRESS_AXIS_TOP_LEVEL)->SetWindowText(top);
    GetDlgItem(IDC_PROGRESS_AXIS_FIRST_LEVEL)->SetWindowText(u"第 1 级");
    // Today is the last day of the chart, hence the less one: for a chart of 30 days with today as
    // day 100, the first is day 71.
    const progress::Date first = progress::DateOfDay(m_today - (progress::kChartDays - 1));
    CString firstDay;
    firstDay.Format(u"%d 月 %d 日", first.month, first.day);
    GetDlgItem(IDC_PROGRESS_FIRST_DAY)->SetWindowText(firstDay);
    GetDlgItem(IDC_PROGRESS_CHART)->SetAccessibleName(u"最近 30 天的答对率和当天答对的最高级别");
    Load();
    GetDlgItem(IDC_PROGRESS_CLOSE)->SetFocus();
    // FALSE because the focus was set by hand above; TRUE would let the dialog manager move it to
    // the first control.
    return FALSE;
}

// Any failure leaves the reading empty, so the rest runs the same way: the table shows as empty
// and the note says why.
void CProgressDlg::Load()
{
    m_note = CString();
    progress::HistoryReading reading;
    const platform::FileResult file = platform::UserDataFile(kHistoryFileName, kHistoryFileWhat);
    m_path = file ? file.path : CString();
    if (!file) {
        m_note = file.message;
    } else if (const platform::FileContents bytes = platform::ReadWholeFile(m_path, kHistoryFileWhat); !bytes) {
        m_note = bytes.message;
    } else {
        reading = progress::ReadHistory(bytes.bytes);
    }
    // Said, never mended: the lines stay in the file for the user or a later version to read.
    if (reading.unreadable > 0) m_note.Format(u"有 %d 行无法读取，已跳过（文件未改动）。", (long long)reading.unreadable);
    m_progress = progress::ComputeProgress(reading.records, m_today);
    // Counted on readable records only: a file of nothing but unreadable lines shows as empty,
    // with their number in the note.
    m_bEmpty = reading.records.empty();
    ShowTable();
    ShowNote();
    Invalidate();
}

// Each column is one static control with a line for each level, so rows line up only while every
// cell is exactly one line.
void CProgressDlg::ShowTable()
{
    std::u16string columns[5];
    for (const progress::LevelRow& row : m_progress.levels) {
        // ShareText divides by row.played, so a row must have at least one round. The order here
        // must match that of ids below.
        const std::u16string cells[] = {LevelText(row.level), Number(row.played), ShareText(row), Number(row.bestStreak),
                                        DayText(row.lastDay, m_today)};
        for (int i = 0; i < 5; ++i) {
            // The break goes before every cell but the first, leaving no blank line at the end: 12
            // and 5 give "12\n5".
            if (!columns[i].empty()) columns[i] += u'\n';
            columns[i] += cells[i];
        }
    }
    const int ids[] = {IDC_PROGRESS_LEVELS, IDC_PROGRESS_PLAYED, IDC_PROGRESS_SHARE, IDC_PROGRESS_STREAK, IDC_PROGRESS_LAST};
    for (int i = 0; i < 5; ++i) GetDlgItem(ids[i])->SetWindowText(CString(columns[i]));
    for (int id : kHeadings) GetDlgItem(id)->ShowWindow(m_bEmpty ? SW_HIDE : SW_SHOWNORMAL);
    // Set in both cases, so an earlier text does not stay.
    GetDlgItem(IDC_PROGRESS_EMPTY)->SetWindowText(m_bEmpty ? kEmptyText : u"");
    int daysPlayed = 0;
    for (const progress::DayPoint& day : m_progress.days) daysPlayed += day.played > 0;
    CString description;
    description.Format(u"练了 %d 天", daysPlayed);
    GetDlgItem(IDC_PROGRESS_CHART)->SetAccessibleDescription(description);
}

void CProgressDlg::ShowNote() { GetDlgItem(IDC_PROGRESS_NOTE)->SetWindowText(m_note); }

void CProgressDlg::OnExport()
{
    if (m_path.IsEmpty()) {
        AfxMessageBox(m_note);  // no data folder: nothing was ever kept
        return;
    }
    CFileDialog dialog(FALSE, u"tsv", u"成绩.tsv", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, u"制表符分隔文本 (*.tsv)|*.tsv||", this);
    if (dialog.DoModal() != IDOK) return;
    // The file as it is now, every line, the unreadable ones too; a history not started yet
    // exports its header, so the export still opens in a spreadsheet with its columns.
    const platform::FileContents bytes = platform::ReadWholeFile(m_path, kHistoryFileWhat);
    // Stops before the chosen file is touched, so a failed read cannot overwrite it.
    if (!bytes) {
        AfxMessageBox(bytes.message);
        return;
    }
    const platform::FileResult written = platform::ReplaceWholeFile(
        dialog.GetPathName(), bytes.bytes.empty() ? std::string(progress::HistoryHeader()) : bytes.bytes, kExportWhat);
    if (!written) AfxMessageBox(written.message);
}

// The history is replaced by its header alone, not deleted, and then read again, so the window
// shows what the file now holds.
void CProgressDlg::OnClear()
{
    if (m_path.IsEmpty()) {
        AfxMessageBox(m_note);
        return;
    }
    if (AfxMessageBox(u"清除全部成绩记录？此操作无法撤销。", MB_YESNO) != IDYES) return;
    const platform::FileResult written = platform::ReplaceWholeFile(m_path, progress::HistoryHeader(), kHistoryFileWhat);
    if (!written) {
        AfxMessageBox(written.message);  // the old file is as it was
        return;
    }
    Load();
}

void CProgressDlg::OnClose() { OnOK(); }
