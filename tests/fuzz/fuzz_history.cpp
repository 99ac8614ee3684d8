// The history's and the settings file's readers on any bytes: never a crash or a hang, and
// every record read is written again as a line the reader reads back the same, so nothing
// readable is lost by a round trip.
#include "drill/progress/history.h"
#include "drill/progress/kept_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
[[noreturn]] void Finding(const char* what)
{
    std::fprintf(stderr, "history: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const progress::HistoryReading reading = progress::ReadHistory(bytes);
    for (const progress::RoundRecord& record : reading.records) {
        const std::string line = progress::FormatRecord(record) + "\n";
        const progress::HistoryReading again = progress::ReadHistory(line);
        if (again.records.size() != 1 || again.unreadable != 0) Finding("a record read is not read back from its own line");
        if (!(again.records[0] == record)) Finding("a record read back differs");
    }
    const progress::KeptReading kept = progress::ReadKeptSettings(bytes);
    if (!kept.ok && kept.message.empty()) Finding("settings refused without a message");
    const progress::KeptReading back = progress::ReadKeptSettings(progress::FormatKeptSettings(kept.settings));
    if (!back.ok || !(back.settings == kept.settings)) Finding("settings read do not survive their own file");
    return 0;
}
