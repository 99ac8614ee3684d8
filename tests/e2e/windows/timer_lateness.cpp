// The timer service on the real clock and the backend's real wake-up: a 200 ms timer and a
// 70 ms one in a modal dialog (the About box's template, from the executable) for three seconds. Prints how late the ticks came after their
// slots (start + k periods) and how many slots were skipped, and fails when, once the window
// is up, the median lateness passes 5 ms or the worst tick 100 ms, or two ticks share a
// slot. The median, not a high percentile: a 200 ms timer has a dozen settled ticks in
// the run, and a busy machine may delay any single one of them. A slot
// skipped while the program is busy (showing its window) is the promise: one late tick.
#include "framework/framework.h"
#include "framework/testing.h"
#include "res/resource.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

constexpr long long kRunMs = 3000;
constexpr long long kMedianLimitMs = 5;
constexpr long long kWorstLimitMs = 100;
// Showing the window is the program's busy start.
constexpr long long kSettledMs = 500;

struct Timer {
    UINT_PTR id;
    long long periodMs;
    long long startMs = 0;
    std::vector<long long> slots;     // the slot each tick fell in
    std::vector<long long> lateness;  // after that slot, once settled
};

class ClockDialog : public CDialog {
public:
    ClockDialog() : CDialog(IDD_ABOUTBOX) {}
    Timer timers[2] = {{1, 200, 0, {}, {}}, {2, 70, 0, {}, {}}};

protected:
    BOOL OnInitDialog() override
    {
        for (Timer& t : timers) {
            t.startMs = platform::ClockNow();
            SetTimer(t.id, UINT(t.periodMs));
        }
        return CDialog::OnInitDialog();
    }
    void OnTimer(UINT_PTR id)
    {
        Timer& t = timers[id - 1];
        const long long now = platform::ClockNow();
        const long long slot = (now - t.startMs) / t.periodMs;
        t.slots.push_back(slot);
        if (now - t.startMs >= kSettledMs) t.lateness.push_back(now - t.startMs - slot * t.periodMs);
        if (now - timers[0].startMs >= kRunMs) EndDialog(IDOK);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClockDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main()
{
    ClockDialog dialog;
    if (dialog.DoModal() != IDOK) {
        std::printf("FAIL: the dialog did not run\n");
        return 1;
    }
    int failures = 0;
    for (const Timer& t : dialog.timers) {
        std::vector<long long> late = t.lateness;
        if (late.empty() || t.slots.empty()) {
            std::printf("FAIL: timer %d never ticked\n", int(t.id));
            return 1;
        }
        std::sort(late.begin(), late.end());
        long long sum = 0;
        for (long long l : late) sum += l;
        const long long worst = late.back();
        const long long p95 = late[late.size() * 95 / 100];
        const long long median = late[late.size() / 2];
        const long long skipped = t.slots.back() - static_cast<long long>(t.slots.size());
        std::printf("timer %d every %lld ms: %zu ticks, %lld slots skipped; once settled, late by mean %.1f ms, "
                    "median %lld ms, 95th %lld ms, worst %lld ms\n",
                    int(t.id), t.periodMs, t.slots.size(), skipped, double(sum) / double(late.size()),
                    median, p95, worst);
        if (median > kMedianLimitMs) {
            std::printf("FAIL: timer %d: median %lld ms late, more than %lld ms\n", int(t.id), median, kMedianLimitMs);
            ++failures;
        }
        if (worst > kWorstLimitMs) {
            std::printf("FAIL: timer %d: a tick %lld ms late, more than %lld ms\n", int(t.id), worst, kWorstLimitMs);
            ++failures;
        }
        if (std::adjacent_find(t.slots.begin(), t.slots.end(), std::greater_equal<>()) != t.slots.end()) {
            std::printf("FAIL: timer %d ticked twice in one slot\n", int(t.id));
            ++failures;
        }
    }
    return failures;
}
