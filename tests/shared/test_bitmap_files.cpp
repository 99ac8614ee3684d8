// Bitmap files from the resources on the Win32 backend: a whole one loads; one whose headers
// or rows reach past its end loads nothing, as the system would read beyond it.
#include "tests/support/check.h"
#include "framework/framework.h"
#include "framework/testing.h"

#include <cstdint>
#include <vector>

namespace {

enum : int { IDB_TEST = 930 };

void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A 2x2 picture, 24 bits a pixel: rows of 6 bytes padded to 8, after 14 + 40 bytes of headers.
std::vector<unsigned char> WholeFile()
{
    std::vector<unsigned char> b(54 + 2 * 8, 0x80);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, std::uint32_t(b.size()));
    Put32(b, 6, 0);
    Put32(b, 10, 54);  // where the rows start
    Put32(b, 14, 40);  // the info header's size
    Put32(b, 18, 2);   // width
    Put32(b, 22, 2);   // height, bottom-up
    Put16(b, 26, 1);   // planes
    Put16(b, 28, 24);  // bits a pixel
    for (std::size_t at = 30; at < 54; ++at) b[at] = 0;
    return b;
}

bool Loads(const std::vector<unsigned char>& file)
{
    const platform::FileResource files[] = {{platform::FileKind::Bitmap, IDB_TEST, file, {}}};
    platform::InstallResources({{}, {}, files, nullptr});
    CBitmap bitmap;
    return bitmap.LoadBitmap(IDB_TEST) != FALSE;
}

}  // namespace

CHECK_CASE(wholeBitmapLoads)
{
    CHECK(Loads(WholeFile()));
}

CHECK_CASE(bitmapReachingPastItsEndLoadsNothing)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
    };
    std::vector<Case> cases;
    auto file = WholeFile();
    file.pop_back();
    cases.push_back({"last row cut short", file});
    file = WholeFile();
    Put32(file, 22, 0x7FFFFFFF);
    cases.push_back({"height beyond the rows", file});
    file = WholeFile();
    Put32(file, 22, 0x80000001);
    cases.push_back({"top-down height beyond the rows", file});
    file = WholeFile();
    Put32(file, 18, 0x7FFFFFFF);
    cases.push_back({"width beyond the rows", file});
    file = WholeFile();
    Put32(file, 10, 0xFFFFFFF0);
    cases.push_back({"rows start past the end", file});
    file = WholeFile();
    Put32(file, 10, 20);
    cases.push_back({"rows start inside the headers", file});
    file = WholeFile();
    Put32(file, 14, 0x7FFFFFF0);
    cases.push_back({"info header larger than the file", file});
    file = WholeFile();
    Put16(file, 28, 8);  // 256 colours are expected before the rows
    cases.push_back({"colour table past the rows' start", file});
    file = WholeFile();
    file.resize(30);
    cases.push_back({"info header cut short", file});
    for (const Case& c : cases) {
        const check::Row row(c.name);
        CHECK(!Loads(c.file));
    }
}
