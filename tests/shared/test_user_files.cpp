// The user's files on every backend: the data folder the environment gives, lines appended
// durably (a torn last line, two writers at once), whole files read and replaced atomically,
// the messages a failure gives the user, and the save dialog's request and its cancel.
// Tests run as root here, so permission bits stop nothing: a regular file where a folder
// should be makes a folder that cannot be written.
#include "tests/shared/framework_fixture.h"
#include "tests/shared/framework_fixture_resources.h"
#include "tests/support/check.h"
#include "tests/support/data_folder.h"
#include "tests/support/save_recorder.h"
#include "framework/framework.h"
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The noun handed to the file calls. It comes back inside the expected Chinese messages below,
// which spell it out literally, so a change here means changing those texts too.
constexpr char16_t kWhat[] = u"成绩文件";

#ifdef _WIN32
// The order matters: a row's values[i] in the data folder case belongs to kHomeVariables[i], so a
// name added here needs a value in every row.
constexpr const char* kHomeVariables[] = {"APPDATA"};
constexpr char16_t kSeparator = u'\\';
int ProcessId() { return _getpid(); }
#else
constexpr const char* kHomeVariables[] = {"XDG_DATA_HOME", "HOME"};
constexpr char16_t kSeparator = u'/';
int ProcessId() { return int(getpid()); }
#endif

std::optional<std::string> GetVariable(const char* name)
{
    // getenv's pointer may go stale at the next change to the environment, so the value is copied.
    // Unset gives nullopt and an empty value gives "", which the restore has to tell apart.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Null unsets it. On Windows through the C run-time, which sets the process's own too.
void SetVariable(const char* name, const char* value)
{
#ifdef _WIN32
    // With nothing after the equals sign, _putenv removes the variable, so null and "" both end as
    // unset on Windows.
    const std::string assignment = std::string(name) + "=" + (value ? value : "");
    _putenv(assignment.c_str());
#else
    // The 1 makes setenv replace a value already there. An empty string stays set here, which the
    // "empty XDG_DATA_HOME" row relies on.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
#endif
}

// The home variables as they were, back at the end of a case.
class SavedHome {
public:
    // The values are read at construction, so a case must declare this before its first
    // SetVariable or HomeAt.
    SavedHome()
    {
        for (const char* name : kHomeVariables) m_saved.push_back({name, GetVariable(name)});
    }
    ~SavedHome()
    {
        // A variable that was unset is unset again, not left as an empty string.
        for (const auto& [name, value] : m_saved) SetVariable(name, value ? value->c_str() : nullptr);
    }

private:
    // The names point at the string literals of kHomeVariables, which live as long as the program,
    // so only the values are owned.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// A fresh folder of the case's own, removed with everything in it at the end.
class Scratch {
public:
    Scratch()
    {
        // The process id keeps test processes running side by side apart, and the counter does so
        // for several folders in one process: the first ends in -1, the next in -2.
        static int made = 0;
        m_root = fs::temp_directory_path() / ("sumflash-user-files-" + std::to_string(ProcessId()) + "-" +
                                              std::to_string(++made));
        // An earlier process with the same id may have ended without cleaning up. Its leftovers
        // would break cases that expect missing files.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    ~Scratch()
    {
        std::error_code ignored;
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the whole test run.
        fs::remove_all(m_root, ignored);
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

CString PathText(const fs::path& path) { return CString(path.u16string()); }


// Names of the direct entries only, files and folders alike. directory_iterator promises no order,
// so they are sorted to compare with a fixed list.
std::vector<std::u16string> Listing(const fs::path& folder)
{
    std::vector<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().u16string());
    std::sort(names.begin(), names.end());
    return names;
}

// Widens char by char, which is right for ASCII only; UTF-8 text would come out wrong.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Points the data folder at `folder` (made or not).
void HomeAt(const fs::path& folder)
{
#ifdef _WIN32
    SetVariable("APPDATA", folder.string().c_str());
#else
    // Setting this one is enough: an absolute XDG_DATA_HOME wins over HOME, as the first row of
    // the data folder case checks.
    SetVariable("XDG_DATA_HOME", folder.string().c_str());
#endif
}


}  // namespace

CHECK_CASE(dataFolderComesFromTheEnvironment)
{
    SavedHome saved;
    struct Row {
        const char* name;
        std::vector<const char*> values;  // per home variable; null: unset
        const char* folder;               // null: no home
        bool onlySuffix;                  // the system's own folder, known by its end
    };
#ifdef _WIN32
    const Row rows[] = {
        {"APPDATA", {"C:\\Users\\u\\AppData\\Roaming"}, "C:\\Users\\u\\AppData\\Roaming\\Sumflash", false},
        {"APPDATA with its separator", {"D:\\data\\"}, "D:\\data\\Sumflash", false},
        {"a network APPDATA", {"\\\\server\\users\\u"}, "\\\\server\\users\\u\\Sumflash", false},
        {"relative APPDATA", {"data"}, "\\AppData\\Roaming\\Sumflash", true},
        {"no APPDATA", {nullptr}, "\\AppData\\Roaming\\Sumflash", true},
    };
    // The known folder always answers on Windows, so there is no row without a home here.
#else
    const Row rows[] = {
        {"XDG_DATA_HOME", {"/x/data", "/h"}, "/x/data/sumflash", false},
        {"relative XDG_DATA_HOME", {"x/data", "/h"}, "/h/.local/share/sumflash", false},
        {"empty XDG_DATA_HOME", {"", "/h"}, "/h/.local/share/sumflash", false},
        {"HOME only", {nullptr, "/h/"}, "/h/.local/share/sumflash", false},
        {"no home", {nullptr, nullptr}, nullptr, false},
        {"relative HOME", {nullptr, "h"}, nullptr, false},
    };
#endif
    for (const Row& row : rows) {
        check::Row named(row.name);
        // Every variable is set or unset for each row, so nothing carries over from the row before
        // or from the tester's own environment.
        for (std::size_t i = 0; i < std::size(kHomeVariables); ++i) SetVariable(kHomeVariables[i], row.values[i]);
        const platform::FileResult folder = platform::UserDataFolder();
        const platform::FileResult file = platform::UserDataFile(u"history.tsv", kWhat);
        if (!row.folder) {
            CHECK(!folder && !file);
            CHECK(folder.error == platform::FileError::noHome && file.error == platform::FileError::noHome);
            // The file's message names kWhat; the folder's, which was given no noun, speaks of
            // data in general. The rest of the loop must be skipped here, since row.folder is
            // null.
            CHECK_EQ(file.message, u"找不到用户文件夹，成绩文件不会保存。");
            CHECK_EQ(folder.message, u"找不到用户文件夹，数据不会保存。");
            continue;
        }
        CHECK(folder && file);
        CHECK(folder.message.IsEmpty());
        const std::u16string path(folder.path.View()), expected = Ascii(row.folder);
        // With APPDATA relative or unset, the answer lies in the current user's profile, whose
        // path differs between machines. Only the tail is compared, and the strict size check asks
        // for something in front of it.
        if (row.onlySuffix) {
            CHECK(path.size() > expected.size());
            CHECK_EQ(path.substr(path.size() - expected.size()), expected);
        } else {
            CHECK_EQ(path, expected);
        }
        // Exactly one separator joins folder and name, even where the variable ended in one: HOME
        // "/h/" gives "/h/.local/share/sumflash/history.tsv".
        CHECK_EQ(std::u16string(file.path.View()), path + kSeparator + u"history.tsv");
    }
}

CHECK_CASE(appendedLinesReadBackAndTheFirstWriteMakesTheFolder)
{
    SavedHome saved;
    Scratch scratch;
    // Neither level exists yet, and the program's own folder comes below them, so the first append
    // has three folders to make.
    const fs::path data = scratch.root() / "deep" / "er";
    HomeAt(data);
    const platform::FileResult file = platform::UserDataFile(u"history.tsv", kWhat);
    CHECK(file);
    // Reading is no write: the folder is still not there after it.
    const platform::FileContents before = platform::ReadWholeFile(file.path, kWhat);
    // A missing file reads as success with no bytes, not as an error.
    CHECK(before && before.bytes.empty());
    CHECK(!fs::exists(data));
    // The empty line in the middle must be kept as a line of its own: it is the second of the two
    // adjacent newlines in the expected bytes.
    for (const char* line : {"第一轮\t3\t1200", "", "second"}) {
        check::Row named(line);
        const platform::FileResult appended = platform::AppendLine(file.path, line, kWhat);
        CHECK(appended);
        CHECK(appended.path == file.path);
    }
    // The folder's name is capitalised on Windows and lower case elsewhere; either is accepted.
    CHECK(fs::is_directory(data / "sumflash") || fs::is_directory(data / "Sumflash"));
    const platform::FileContents after = platform::ReadWholeFile(file.path, kWhat);
    CHECK(after);
    // One newline follows each line, and no header appears because AppendLine was given none.
    CHECK_EQ(after.bytes, std::string("第一轮\t3\t1200\n\nsecond\n"));
}

CHECK_CASE(aTornLastLineNeverSwallowsTheNextAndANewFileGetsItsHeader)
{
    Scratch scratch;
    const fs::path file = scratch.root() / "history.tsv";
    const struct {
        // No file and an empty file are separate starting points, and both must get the header.
        std::optional<std::string> before;  // none: no file
        std::string after;
    } rows[] = {
        {std::nullopt, "# h\n# c\nnext\n"},
        {"", "# h\n# c\nnext\n"},
        {"whole\n", "whole\nnext\n"},
        {"torn", "torn\nnext\n"},
        {"whole\nto", "whole\nto\nnext\n"},
    };
    for (const auto& row : rows) {
        check::Row named(row.before ? *row.before : "no file");
        // Removing a file that is not there is no error, so the first row passes through here too.
        fs::remove(file);
        if (row.before) WriteBytes(file, *row.before);
        // The header goes only into a file without bytes. Where the last byte is not a newline,
        // one is added first: "torn" becomes "torn\nnext\n", while "whole\n" gets no extra blank
        // line.
        CHECK(platform::AppendLine(PathText(file), "next", kWhat, "# h\n# c\n"));
        CHECK_EQ(ReadBytes(file), row.after);
    }
}

CHECK_CASE(twoWritersAtOnceKeepEveryLineWholeUnderOneHeader)
{
    Scratch scratch;
    const CString file = PathText(scratch.root() / "history.tsv");
    constexpr int kLines = 200;
    // Long lines, so that an interleaved write would show inside one.
    auto lineOf = [](int writer, int n) {
        // Each writer fills its lines with its own letter, 'a' or 'b', so a piece of one line
        // inside the other's matches no expected line.
        return "writer " + std::to_string(writer) + " line " + std::to_string(n) + " " +
               std::string(200, char('a' + writer));
    };
    // One list per writer, so the threads share none and need no lock. They are read only after
    // both joins.
    std::vector<std::string> failures[2];
    {
        std::vector<std::thread> writers;
        for (int writer = 0; writer < 2; ++writer) {
            writers.emplace_back([&, writer] {
                // Each call opens a handle of its own.
                for (int n = 0; n < kLines; ++n) {
                    const platform::FileResult done = platform::AppendLine(file, lineOf(writer, n), kWhat, "# history\n");
                    // Failures are noted by line number here and checked on the main thread after
                    // the writers are done.
                    if (!done) failures[writer].push_back(std::to_string(n));
                }
            });
        }
        for (std::thread& writer : writers) writer.join();
    }
    CHECK(failures[0].empty() && failures[1].empty());
    const platform::FileContents read = platform::ReadWholeFile(file, kWhat);
    CHECK(read);
    std::vector<std::string> lines, expected;
    std::istringstream in(read.bytes);
    // getline drops the newlines and would accept a last line without one, so the final newline is
    // checked separately below.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (int writer = 0; writer < 2; ++writer)
        for (int n = 0; n < kLines; ++n) expected.push_back(lineOf(writer, n));
    // Exactly one header is expected, making 401 lines from 2 × 200. If both writers found the
    // file empty and each wrote a header, there would be 402.
    expected.push_back("# history");
    // Sorting below loses positions, so the header's place at the very start is checked first; "#
    // history\n" is 10 bytes.
    CHECK_EQ(read.bytes.substr(0, 10), std::string("# history\n"));
    CHECK(read.bytes.back() == '\n');
    // The two writers may interleave in any order, so only the set of whole lines is compared. The
    // order within one writer is not checked.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    CHECK_EQ(lines.size(), expected.size());
    CHECK(lines == expected);
}

CHECK_CASE(failedWritesTellTheUserWhy)
{
    Scratch scratch;
    const fs::path blocker = scratch.root() / "blocker";
    WriteBytes(blocker, "a file, not a folder");
    // Two levels below a regular file: the folder "sumflash" can't be made, so both ways of
    // writing fail before there is a file to open.
    const CString blocked = PathText(blocker / "sumflash" / "history.tsv");
    const CString inUnwritableFolder = u"无法写入成绩文件：路径中有一个同名文件占了文件夹的位置。";
    const struct {
        const char* name;
        CString path;
        bool append;  // else a whole replace
        CString message;
        platform::FileError error;
    } rows[] = {
        {"append under a file", blocked, true, inUnwritableFolder, platform::FileError::notADirectory},
        {"replace under a file", blocked, false, inUnwritableFolder, platform::FileError::notADirectory},
#ifndef _WIN32
        // Windows has no device that is always full, so the full disk is tried on Linux only.
        {"append to a full disk", u"/dev/full", true, u"无法写入成绩文件：磁盘已满。", platform::FileError::noSpace},
#endif
    };
    for (const auto& row : rows) {
        check::Row named(row.name);
        const platform::FileResult result = row.append ? platform::AppendLine(row.path, "line", kWhat)
                                                       : platform::ReplaceWholeFile(row.path, "whole", kWhat);
        CHECK(!result);
        CHECK(result.error == row.error);
        CHECK_EQ(result.message, row.message);
        // A failed result still carries the path it was asked for.
        CHECK(result.path == row.path);
    }
    // The file in the way must survive both failed attempts unchanged.
    CHECK_EQ(ReadBytes(blocker), std::string("a file, not a folder"));
}

CHECK_CASE(replacingIsAtomicAndLeavesNoTemporaryFile)
{
    Scratch scratch;
    const fs::path folder = scratch.root() / "made";
    const fs::path file = folder / "settings.tsv";
    // Must match the name ReplaceWholeFile gives its temporary file, process id included.
    // Otherwise the folder set up under this name blocks nothing and the "write fails" row would
    // succeed.
    const fs::path temporary = folder / ("settings.tsv.tmp-" + std::to_string(ProcessId()));
    enum class Setup { none, oldFile, temporaryIsAFolder, targetIsAFolder };
    const struct {
        const char* name;
        Setup setup;
        bool works;
        std::vector<std::u16string> listing;  // of the folder, after
    } rows[] = {
        // The folder is made too.
        {"new file", Setup::none, true, {u"settings.tsv"}},
        {"over the old", Setup::oldFile, true, {u"settings.tsv"}},
        // The new bytes cannot be written: the old ones stay.
        {"write fails", Setup::temporaryIsAFolder, false, {u"settings.tsv", temporary.filename().u16string()}},
        // The rename fails: the temporary file goes.
        {"rename fails", Setup::targetIsAFolder, false, {u"settings.tsv"}},
    };
    for (const auto& row : rows) {
        check::Row named(row.name);
        // Also clears the folders that the failing rows put in the place of files.
        fs::remove_all(folder);
        // For "new file" the folder stays missing, so the replace itself has to make it.
        if (row.setup != Setup::none) fs::create_directories(folder);
        if (row.setup == Setup::oldFile || row.setup == Setup::temporaryIsAFolder) WriteBytes(file, "old\n");
        // A folder can't be opened as a file for writing, and with something inside it can't be
        // removed like an empty one either.
        if (row.setup == Setup::temporaryIsAFolder) fs::create_directories(temporary / "inside");
        if (row.setup == Setup::targetIsAFolder) {
            // A file can't be renamed over a folder that holds something, so the new bytes get
            // written but the last step fails.
            fs::create_directories(file);
            WriteBytes(file / "inside", "x");
        }
        const platform::FileResult result = platform::ReplaceWholeFile(PathText(file), "new\n", kWhat);
        CHECK_EQ(bool(result), row.works);
        CHECK_EQ(result.message.IsEmpty(), row.works);
        // Shows that no temporary file is left. In the "write fails" row the temporary name is
        // still listed because it is the folder set up above.
        CHECK_EQ(Listing(folder), row.listing);
        if (row.works) CHECK_EQ(ReadBytes(file), std::string("new\n"));
        if (row.setup == Setup::temporaryIsAFolder) CHECK_EQ(ReadBytes(file), std::string("old\n"));
    }
}

CHECK_CASE(readingAMissingFileIsEmptyAndATooLargeOneFails)
{
    Scratch scratch;
    WriteBytes(scratch.root() / "eight", "12345678");
    WriteBytes(scratch.root() / "nine", "123456789");
    const struct {
        const char* name;
        fs::path path;
        std::string bytes;
        CString message;
    } rows[] = {
        {"missing file", scratch.root() / "none.tsv", "", u""},
        {"missing folder", scratch.root() / "none" / "none.tsv", "", u""},
        {"a file where its folder should be", scratch.root() / "eight" / "none.tsv", "", u""},
        {"at the limit", scratch.root() / "eight", "12345678", u""},
        {"over the limit", scratch.root() / "nine", "", u"无法读取成绩文件：文件太大（超过 8 字节）。"},
    };
    for (const auto& row : rows) {
        check::Row named(row.name);
        // The limit is inclusive: with 8, the eight-byte file is read whole and the nine-byte one
        // fails. A regular file in the folder's place counts as missing here, though writing to
        // such a path is an error.
        const platform::FileContents read = platform::ReadWholeFile(PathText(row.path), kWhat, 8);
        // An empty expected message stands for success, so the table needs no column of its own
        // for it. The failing row also expects no bytes, not the first 8.
        CHECK_EQ(bool(read), row.message.IsEmpty());
        CHECK_EQ(read.bytes, row.bytes);
        CHECK_EQ(read.message, row.message);
    }
    // The limit the program reads with, in the words the user sees.
    CHECK_EQ(platform::kMaxUserFileBytes, std::size_t(64) << 20);
}

CHECK_CASE(saveDialogIsAskedForTheOwnerNameAndTypesAndACancelGivesNone)
{
    platform::InstallResources(FrameworkFixtureResources());
    auto owner = std::make_unique<CDialog>(IDD_TIMERS);
    CHECK(owner->Create(IDD_TIMERS));
    SaveRecorder recorder;
    // The same pairs, in the same order, as the filter string given to CFileDialog below, which
    // separates them with | and ends with ||.
    const std::vector<platform::FileTypeFilter> types = {{u"制表符分隔文本 (*.tsv)", u"*.tsv"},
                                                         {u"所有文件 (*.*)", u"*.*"}};
    const struct {
        const char* name;
        CWnd* parent;
        DWORD flags;
        const char16_t* extension;
        // What the recorder answers in the user's place; nullopt is a cancel, for which DoModal
        // gives IDCANCEL and the path is empty.
        std::optional<CString> answer;
        INT_PTR code;
        CString path;
    } rows[] = {
        {"chosen", owner.get(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"tsv", CString(u"/home/u/成绩 2.tsv"), IDOK,
         u"/home/u/成绩 2.tsv"},
        {"cancelled", owner.get(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u".tsv", std::nullopt, IDCANCEL, u""},
        {"no owner, no overwrite prompt", nullptr, OFN_HIDEREADONLY, u"tsv", CString(u"C:\\u\\a.tsv"), IDOK,
         u"C:\\u\\a.tsv"},
    };
    for (const auto& row : rows) {
        check::Row named(row.name);
        // Emptied for each row, so that the count of one and front() below speak of this dialog
        // alone.
        recorder.requests.clear();
        recorder.answer = row.answer;
        // FALSE asks for a save dialog rather than an open one.
        CFileDialog dialog(FALSE, row.extension, u"成绩.tsv", row.flags,
                           u"制表符分隔文本 (*.tsv)|*.tsv|所有文件 (*.*)|*.*||", row.parent);
        CHECK_EQ(dialog.DoModal(), row.code);
        CHECK_EQ(dialog.GetPathName(), row.path);
        CHECK_EQ(recorder.requests.size(), std::size_t(1));
        const platform::SaveDialogRequest& asked = recorder.requests.front();
        CHECK(asked.owner == row.parent);
        CHECK_EQ(asked.fileName, u"成绩.tsv");
        // The request has the extension without its dot, whether the caller wrote "tsv" or, as in
        // the cancelled row, ".tsv".
        CHECK_EQ(asked.defaultExtension, u"tsv");
        CHECK(asked.filters == types);
        CHECK_EQ(asked.confirmOverwrite, (row.flags & OFN_OVERWRITEPROMPT) != 0);
    }
}
