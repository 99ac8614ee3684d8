// The 成绩 window on its real template, on either backend, over a history in a data folder of
// the case's own: the rows per level and the skipped lines, the chart inked on the days played
// only, the export through the save dialog, the clearing on the user's word, the empty state.
#include "app/sumflash_app.h"
#include "drill/flash/round_code.h"
#include "drill/progress/history.h"
#include "window/progress_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/check.h"
#include "tests/support/data_folder.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/save_recorder.h"
#include "tests/support/screen.h"
#include "tests/support/user_input.h"
#include "framework/save_dialog.h"
#include "framework/testing.h"
#include "framework/user_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {


// The day every harness passes to the dialog as today, so that 今天, 昨天 and the chart's first day do
// not depend on when the tests run.
const std::int64_t kToday = progress::DayNumber({2026, 12, 19});

// Gives one complete history line, its newline included. Levels count from 0, so level 0 is 第 1 级;
// flash::kCustom takes fixed custom settings instead. Rounds of the same day all carry the same
// time, so only their order in the file tells which came first, and the expected streaks rest on
// that order.
std::string Line(std::int64_t day, int level, bool right)
{
    progress::RoundRecord r;
    const progress::Date date = progress::DateOfDay(day);
    r.time = progress::LocalTime{date.year, date.month, date.day, 20, 15, 0, 480};
    r.settings = level == flash::kCustom ? flash::CustomSettings(2, 6, 900, 100, true) : flash::LevelSettings(level);
    // Narrowing each char16_t to char loses nothing, since a round code holds only digits and
    // Latin letters.
    for (char16_t c : flash::MakeRoundCode(r.settings, 7)) r.code += char(c);
    r.answer = 42;
    r.right = right;
    r.answerMs = 3400;
    return progress::FormatRecord(r) + "\n";
}

// Four rows: the first level on both chart days, the second only long ago and ten days ago,
// the third yesterday, custom rounds today; and a torn last line.
std::string Fixture()
{
    std::string bytes(progress::HistoryHeader());
    // Forty days back lies before the chart's 30 days, so this round inks no slot, yet it still
    // counts as one of the two played at 第 2 级.
    bytes += Line(kToday - 40, 1, false);
    bytes += Line(kToday - 10, 1, false);
    // With today's right answer below, 第 1 级 has 4 rounds, 3 of them right: 75%. The order right,
    // right, wrong, right makes its longest streak 2; moving the wrong one would change that.
    bytes += Line(kToday - 1, 0, true) + Line(kToday - 1, 0, true) + Line(kToday - 1, 0, false);
    bytes += Line(kToday - 1, 2, true);
    bytes += Line(kToday, 0, true) + Line(kToday, flash::kCustom, true) + Line(kToday, flash::kCustom, false);
    // Cut after 30 characters and left without a newline, as an interrupted write would leave it.
    // It must stay last, or the next line would run on into it. Were it counted, 第 1 级 would show
    // 5 rounds instead of 4.
    bytes += Line(kToday, 0, true).substr(0, 30);
    return bytes;
}
// Slot 29 is today, so a day n days back is slot 29 - n: ten days ago is 19 and yesterday 28.
const std::set<int> kFixtureSlots = {19, 28, 29};  // of 30, oldest first

// The order here is the order of the strings Table() returns, and the expected tables follow it.
constexpr int kColumns[] = {IDC_PROGRESS_LEVELS, IDC_PROGRESS_PLAYED, IDC_PROGRESS_SHARE, IDC_PROGRESS_STREAK,
                            IDC_PROGRESS_LAST};

// Opens the real dialog without a modal loop and reads it back through its controls and its
// pixels. The history file has to be in place before Open(), because the cases check the table as
// soon as it returns.
class ProgressHarness : public CProgressDlg {
public:
    ProgressHarness() : CProgressDlg(nullptr, kToday) {}
    static std::unique_ptr<ProgressHarness> Open()
    {
        // Null here or after a failed Create is caught by the caller's CHECK(dlg). The resources
        // go in before Create, which needs the dialog template from them.
        if (AfxGetApp() != &theApp) return nullptr;
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        auto dlg = std::make_unique<ProgressHarness>();
        if (!dlg->Create(IDD_PROGRESS_DIALOG)) return nullptr;
        dlg->ShowWindow(SW_SHOWNORMAL);  // as DoModal shows it
        return dlg;
    }
    std::u16string Text(int id) const
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return std::u16string(text.View());
    }
    // One string per column, with a line for each level, so the nth lines of all five together
    // make up one row of the table.
    std::vector<std::u16string> Table() const
    {
        std::vector<std::u16string> columns;
        for (int id : kColumns) columns.push_back(Text(id));
        return columns;
    }
    bool Visible(int id) const { return GetDlgItem(id)->IsWindowVisible() != FALSE; }
    void Click(int id) { user_input::Click(*GetDlgItem(id)); }

    // The chart's days, oldest first, that show any ink down the middle of their slot.
    std::set<int> InkedSlots()
    {
        CRect chart;
        GetDlgItem(IDC_PROGRESS_CHART)->GetWindowRect(&chart);
        // The grabbed image starts at the dialog's client origin, while GetWindowRect gives screen
        // coordinates.
        ScreenToClient(&chart);
        const screen::Image image = screen::GrabClient(*m_hWnd);
        const int width = chart.Width(), height = chart.Height();
        std::set<int> inked;
        for (int slot = 0; slot < progress::kChartDays; ++slot) {
            // The middle of the slot, multiplied before dividing so that rounding does not build
            // up from slot to slot. In a chart 600 wide a slot is 20 wide, and slot 19 is read at
            // 39 * 600 / 60 = 390 from the left edge.
            const int x = chart.left + (2 * slot + 1) * width / (2 * progress::kChartDays);
            // Inside the frame; the ground and the grid lines are light, the marks are not.
            for (int y = chart.top + height / 30; y < chart.bottom - height / 30; ++y) {
                const std::uint32_t rgb = image.At(x, y);
                // The darkest channel decides, so a strong colour counts as ink as well as black
                // does: 255, 0, 0 has a minimum of 0, while a light grey of 230 stays ground.
                if (std::min({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}) < 180) inked.insert(slot);
            }
        }
        return inked;
    }
};

// Catches message boxes for as long as it lives. Declared before the dialog, it is destroyed after
// it, so the presenter is still installed while the dialog closes.
struct Boxes {
    platform::RecordingPresenter recorder;
    Boxes() { platform::SetMessageBoxPresenter(&recorder); }
    ~Boxes() { platform::SetMessageBoxPresenter(nullptr); }
};


}  // namespace

CHECK_CASE(historyShowsItsRowsItsDaysAndItsSkippedLines)
{
    Boxes boxes;
    TemporaryDataFolder scratch;
    const std::string bytes = Fixture();
    WriteBytes(scratch.File("history.tsv"), bytes);
    auto dlg = ProgressHarness::Open();
    CHECK(dlg);
    const std::vector<std::u16string> expected = {
        u"第 1 级：1 位 4 口 4 秒\n第 2 级：1 位 5 口 4 秒\n第 3 级：2 位 6 口 9 秒\n自定义",
        u"4\n2\n1\n2",
        u"75%\n0%\n100%\n50%",
        u"2\n0\n1\n1",
        u"今天\n2026-12-09\n昨天\n今天",
    };
    CHECK_EQ(dlg->Table(), expected);
    CHECK(dlg->Visible(IDC_PROGRESS_HEAD_LEVEL));
    CHECK_EQ(dlg->Text(IDC_PROGRESS_EMPTY), u"");
    CHECK_EQ(dlg->Text(IDC_PROGRESS_NOTE), u"有 1 行无法读取，已跳过（文件未改动）。");
    // The 30 days include today, so the first is 29 days before 19 December.
    CHECK_EQ(dlg->Text(IDC_PROGRESS_FIRST_DAY), u"11 月 20 日");
    CHECK(boxes.recorder.shown.empty());
    CHECK(dlg->InkedSlots() == kFixtureSlots);
    // Reading never mends: the torn line is still there.
    CHECK_EQ(ReadBytes(scratch.File("history.tsv")), bytes);
}

CHECK_CASE(nothingToShowIsTheEmptyState)
{
    struct Row {
        const char* name;
        std::optional<std::string> bytes;  // none: no file; "/": a folder where the file should be
        bool unreadable;                   // one line skipped, and said
    };
    const Row rows[] = {
        {"no file", std::nullopt, false},
        {"the header only", std::string(progress::HistoryHeader()), false},
        {"a torn line only", std::string(progress::HistoryHeader()) + Line(kToday, 0, true).substr(0, 40), true},
        {"a folder in its place", std::string("/"), false},
    };
    for (const Row& row : rows) {
        check::Row named(row.name);
        Boxes boxes;
        TemporaryDataFolder scratch;
        const fs::path history = scratch.File("history.tsv");
        // A missing value compares unequal to "/", so the row without a file falls through both
        // branches and nothing is created.
        if (row.bytes == "/") fs::create_directories(history);
        else if (row.bytes) WriteBytes(history, *row.bytes);
        // A read that fails says why on the note's line, and the window still opens.
        const platform::FileContents read = platform::ReadWholeFile(CString(history.u16string()), u"成绩文件");
        auto dlg = ProgressHarness::Open();
        CHECK(dlg);
        CHECK_EQ(dlg->Text(IDC_PROGRESS_EMPTY), u"还没有成绩记录。");
        CHECK_EQ(dlg->Table(), std::vector<std::u16string>(std::size(kColumns)));
        CHECK(!dlg->Visible(IDC_PROGRESS_HEAD_LEVEL));
        // The reason for a failed read is taken from the test's own read of the same path, so its
        // wording is not fixed here.
        const std::u16string note = row.unreadable ? u"有 1 行无法读取，已跳过（文件未改动）。" : std::u16string(read.message.View());
        CHECK_EQ(dlg->Text(IDC_PROGRESS_NOTE), note);
        // Only the folder counts as a failed read; a file that does not exist is an ordinary empty
        // history.
        CHECK_EQ(!read, row.bytes == "/");
        CHECK(boxes.recorder.shown.empty());
        CHECK(dlg->InkedSlots().empty());
        // Opening the window must not create a history file where there was none.
        CHECK_EQ(fs::exists(history), row.bytes.has_value());
    }
}

CHECK_CASE(exportWritesTheHistoryWhereTheUserChose)
{
    struct Row {
        const char* name;
        const char* chosen;  // under the scratch folder; null: the user cancels
        bool written;
    };
    // The folder "export" is not made by the test, so the first row also needs the export to
    // create it. In the last row old.tsv is a regular file, so no path beneath it can be written.
    const Row rows[] = {
        {"a new file", "export/成绩.tsv", true},
        {"over an old file", "old.tsv", true},
        {"cancelled", nullptr, false},
        {"a file where its folder should be", "old.tsv/成绩.tsv", false},
    };
    for (const Row& row : rows) {
        check::Row named(row.name);
        Boxes boxes;
        TemporaryDataFolder scratch;
        const std::string bytes = Fixture();
        WriteBytes(scratch.File("history.tsv"), bytes);
        WriteBytes(scratch.Root() / "old.tsv", "old");
        // Going through char8_t makes the path read the name as UTF-8; a plain char string would
        // be taken in the platform's narrow encoding, which can garble 成绩.
        const fs::path chosen = row.chosen ? scratch.Root() / fs::path(std::u8string(reinterpret_cast<const char8_t*>(row.chosen)))
                                           : scratch.Root() / "never.tsv";
        SaveRecorder saves;
        if (row.chosen) saves.answer = CString(chosen.u16string());
        auto dlg = ProgressHarness::Open();
        CHECK(dlg);
        dlg->Click(IDC_PROGRESS_EXPORT);
        CHECK_EQ(saves.requests.size(), std::size_t(1));
        const platform::SaveDialogRequest& asked = saves.requests[0];
        CHECK(asked.owner == dlg.get());
        CHECK_EQ(asked.fileName, u"成绩.tsv");
        CHECK_EQ(asked.defaultExtension, u"tsv");
        const std::vector<platform::FileTypeFilter> types = {{u"制表符分隔文本 (*.tsv)", u"*.tsv"}};
        CHECK(asked.filters == types);
        CHECK(asked.confirmOverwrite);
        // The export is a copy byte for byte, torn last line included, not the readable records
        // written out anew.
        if (row.written) CHECK_EQ(ReadBytes(chosen), bytes);
        else if (row.chosen) CHECK(!fs::is_regular_file(chosen));
        else CHECK(!fs::exists(chosen));
        // The old file changes only when it was the chosen target; a cancelled or failed export
        // leaves its "old" as it was.
        CHECK_EQ(ReadBytes(scratch.Root() / "old.tsv"), std::string(row.written && chosen.filename() == "old.tsv" ? bytes : "old"));
        // A failure is said with its reason, once; cancelling says nothing.
        const bool failed = row.chosen && !row.written;
        CHECK_EQ(boxes.recorder.shown.size(), std::size_t(failed ? 1 : 0));
        if (failed) CHECK(boxes.recorder.shown[0].text.View().starts_with(u"无法写入导出的文件"));
        CHECK_EQ(ReadBytes(scratch.File("history.tsv")), bytes);
    }
}

CHECK_CASE(clearingTakesTheUsersWord)
{
    struct Row {
        const char* name;
        int answer;
        bool cleared;
    };
    const Row rows[] = {
        {"否", IDNO, false},
        {"是", IDYES, true},
    };
    for (const Row& row : rows) {
        check::Row named(row.name);
        Boxes boxes;
        boxes.recorder.yesNoAnswer = row.answer;
        TemporaryDataFolder scratch;
        const std::string bytes = Fixture();
        WriteBytes(scratch.File("history.tsv"), bytes);
        auto dlg = ProgressHarness::Open();
        CHECK(dlg);
        const std::vector<std::u16string> before = dlg->Table();
        dlg->Click(IDC_PROGRESS_CLEAR);
        CHECK_EQ(boxes.recorder.Texts(), std::vector<std::u16string>{u"清除全部成绩记录？此操作无法撤销。"});
        CHECK_EQ(boxes.recorder.shown[0].type & MB_YESNO, MB_YESNO);
        // Clearing leaves a file with just the header, neither an empty file nor a missing one.
        CHECK_EQ(ReadBytes(scratch.File("history.tsv")), row.cleared ? std::string(progress::HistoryHeader()) : bytes);
        if (row.cleared) {
            CHECK_EQ(dlg->Text(IDC_PROGRESS_EMPTY), u"还没有成绩记录。");
            CHECK_EQ(dlg->Table(), std::vector<std::u16string>(std::size(kColumns)));
            // The torn line went with the rest, so the note about a skipped line has to go too.
            CHECK_EQ(dlg->Text(IDC_PROGRESS_NOTE), u"");
            CHECK(dlg->InkedSlots().empty());
        } else {
            // After 否 the window must still show the same rows and days, not just keep the file.
            CHECK(dlg->Table() == before);
            CHECK(dlg->InkedSlots() == kFixtureSlots);
        }
    }
}
