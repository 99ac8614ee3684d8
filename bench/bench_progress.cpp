// The 成绩 window's open time on long histories: the file read, parsed and counted, and the
// whole window made and painted over it, at 25 000 to 200 000 rounds, so the open time at
// 100 000 (goal: under 100 ms) and its growth show. The history is generated: a round every
// few minutes over a year and more, at levels that climb, a custom round now and then.
//
// bench_progress [--runs N]    medians of N opens per size (default 7); key=value lines
#include "bench/common.h"

#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/progress/history.h"
#include "drill/progress/stats.h"
#include "window/progress_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "framework/testing.h"
#include "framework/user_files.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kLastDay = 20806;  // 2026-12-19

std::string History(int rounds)
{
    std::string bytes(progress::HistoryHeader());
    std::uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    const int levels = int(flash::Levels().size());
    const std::int64_t firstSecond = (kLastDay - 500) * 86400;
    const std::int64_t span = 500LL * 86400;
    for (int i = 0; i < rounds; ++i) {
        progress::RoundRecord r;
        r.time = progress::LocalTimeAt(firstSecond + span * i / rounds, 480);
        const int level = int(std::int64_t(levels) * i / rounds);
        r.settings = next() % 10 == 0 ? flash::CustomSettings(2, 6, 900, 100, true) : flash::LevelSettings(level);
        for (char16_t c : flash::MakeRoundCode(r.settings, next() & flash::MaxSeed(r.settings))) r.code += char(c);
        r.answer = next() % 100000;
        r.right = next() % 4 != 0;
        r.answerMs = int(next() % 20000);
        bytes += progress::FormatRecord(r);
        bytes += '\n';
    }
    return bytes;
}

double Ms(long long ns) { return double(ns) / 1e6; }

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::stoi(argv[++i]));

    const fs::path home = fs::temp_directory_path() / ("sumflash-bench-progress-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    QApplication app(argc, argv);
    platform::InstallResources(SumflashResources());
    platform::UseManualClock();
    const CString path = platform::UserDataFile(u"history.tsv", u"成绩文件").path;

    for (int rounds : {25000, 50000, 100000, 200000}) {
        const std::string bytes = History(rounds);
        if (!platform::ReplaceWholeFile(path, bytes, u"成绩文件")) return 1;
        std::vector<double> read, parse, count, open;
        for (int run = 0; run < runs; ++run) {
            long long t0 = bench::NowNs();
            const platform::FileContents file = platform::ReadWholeFile(path, u"成绩文件");
            long long t1 = bench::NowNs();
            const progress::HistoryReading reading = progress::ReadHistory(file.bytes);
            long long t2 = bench::NowNs();
            const progress::Progress shown = progress::ComputeProgress(reading.records, kLastDay);
            long long t3 = bench::NowNs();
            if (reading.records.size() != std::size_t(rounds) || shown.days.empty()) return 1;
            read.push_back(Ms(t1 - t0));
            parse.push_back(Ms(t2 - t1));
            count.push_back(Ms(t3 - t2));

            // The window as the trainer opens it: made, filled from the file, painted once.
            t0 = bench::NowNs();
            {
                CProgressDlg dlg(nullptr, kLastDay);
                if (!dlg.Create(IDD_PROGRESS_DIALOG)) return 1;
                dlg.ShowWindow(SW_SHOWNORMAL);
                dlg.UpdateWindow();
                t1 = bench::NowNs();
            }
            open.push_back(Ms(t1 - t0));
        }
        const std::string key = "rounds_" + std::to_string(rounds);
        std::cout << key << ".bytes=" << bytes.size() << '\n';
        std::cout << key << ".read_ms=" << bench::Quantile(read, 0.5) << '\n';
        std::cout << key << ".parse_ms=" << bench::Quantile(parse, 0.5) << '\n';
        std::cout << key << ".count_ms=" << bench::Quantile(count, 0.5) << '\n';
        std::cout << key << ".open_ms=" << bench::Quantile(open, 0.5) << '\n';
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return 0;
}
