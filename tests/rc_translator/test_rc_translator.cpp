// The resource-script translator: what each statement becomes, how faults are reported,
// the real script, and the generated C++ once compiled.
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/main_window_design.h"
#include "tools/rc2cpp/cpp_generator.h"
#include "tools/rc2cpp/layout_writer.h"
#include "framework/template_geometry.h"
#include "tools/rc2cpp/script_error.h"
#include "tools/rc2cpp/script_loader.h"

#include <QRect>
#include <QtTest>

#include <algorithm>
#include <map>
#include <string>

// Built from fixtures/escapes.rc by rc2cpp.
const platform::ResourceBundle& FixtureResources();

namespace platform {

// Qt Test finds this overload through the argument's namespace and calls it when a QCOMPARE fails,
// so the log shows a name instead of a bare number. Qt Test releases the result with delete[],
// which is why it is a qstrdup copy and not the literal. The enum's value is the index, so the
// names must stay in the enum's order, and a new kind needs a name here or the lookup runs past
// the array.
char* toString(ControlKind kind)
{
    static constexpr const char* kNames[] = {"Static", "Edit", "PushButton", "GroupBox", "Icon"};
    return qstrdup(kNames[static_cast<int>(kind)]);
}

// The same contract as for ControlKind: names in the order of the enum's values, one for each
// kind, returned as a copy that Qt Test frees.
char* toString(FileKind kind)
{
    static constexpr const char* kNames[] = {"Icon", "Bitmap", "Manifest", "Wave"};
    return qstrdup(kNames[static_cast<int>(kind)]);
}

}  // namespace platform

// Lets the enums travel through addColumn, newRow and QFETCH, which store values by their meta
// type. The macro has to stand outside any namespace, after the enum is fully declared.
Q_DECLARE_METATYPE(platform::ControlKind)
Q_DECLARE_METATYPE(platform::FileKind)

namespace {

using platform::ControlKind;
using platform::FileKind;
using Files = std::map<std::string, std::string>;

// The part that the expected styles of all controls share, so a row spells out just what its
// statement adds to it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The names a script may #include; each test adds its own script.
const Files kHeaders = {
    {"resource.h",
     "#pragma once\n"
     "#define IDD_MAIN 102\n"
     "#define IDC_FIRST 1001\n"
     "#define IDM_TOGGLE 0x0550\n"
     "#define MAKER \"maker.example\"\n"
     "#define NAME \"Sum\"\n"},
    {"broken.h", "#define IDC_GOOD 1\n#define IDC_BAD 12ab\n"},
};

// The returned reader owns the map, so it stays valid after the caller's copy is gone. Names are
// looked up exactly, with forward slashes, so a test also pins down the path the translator asks
// for: res/back.bmp is not found under back.bmp. An empty optional is how the translator learns
// that a file does not exist.
rc2cpp::FileReader readerOver(Files files)
{
    return [files = std::move(files)](const std::filesystem::path& path) -> std::optional<std::string> {
        const auto found = files.find(path.generic_string());
        if (found == files.end())
            return std::nullopt;
        return found->second;
    };
}

// The map is taken by value, so adding the script leaves kHeaders as it was for the next test. The
// name matters beyond the lookup: it begins the error messages, and its folder is where the
// script's relative file names start. A faulty script makes this throw rc2cpp::ScriptError.
rc2cpp::Script translate(const std::string& name, const QByteArray& script, Files files = kHeaders,
                         const rc2cpp::SearchPath& searchPath = {})
{
    files[name] = script.toStdString();
    return rc2cpp::loadScript(name, readerOver(std::move(files)), searchPath);
}

// The script is stored as bad.rc, hence that prefix in the expected messages. A script that
// translates gives "no error", so a row whose fault goes unnoticed fails in the comparison with a
// readable text. Other exceptions are not caught here and fail the test by themselves.
QByteArray errorOf(const QByteArray& script)
{
    try {
        translate("bad.rc", script);
    } catch (const rc2cpp::ScriptError& error) {
        return error.what();
    }
    return "no error";
}

QByteArray dialogWith(const QByteArray& controls)
{
    return "#include \"resource.h\"\n1 DIALOGEX 0, 0, 100, 50\nBEGIN\n    " + controls + "\nEND\n";
}

QString toQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

QString toQString(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QByteArray toBytes(std::span<const unsigned char> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray toBytes(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes);
}

// A file that cannot be read gives empty bytes instead of stopping the test; the comparison with
// the resource's data then fails, unless that is empty too.
QByteArray fileOnDisk(const std::filesystem::path& path)
{
    return toBytes(rc2cpp::readFileFromDisk(path).value_or(std::string()));
}

// The last two numbers are a width and a height, as QRect's four-argument constructor takes them,
// and not a second corner.
QRect toQRect(const rc2cpp::Rect& r)
{
    return QRect(r.x, r.y, r.cx, r.cy);
}

const std::filesystem::path kRealScript = std::filesystem::path(SUMFLASH_SOURCE_DIR) / "res" / "sumflash.rc";
// Where the build made the spoken clips and the speech_clips.rc that the script includes.
const rc2cpp::SearchPath kSpeechPath = {SUMFLASH_SPEECH_DIR};

// Reads from the disk, unlike translate(). The search path goes along whatever the script, since
// the real one cannot be loaded without the included list of clips; for another script it is
// merely one more folder to look in.
rc2cpp::Script loadRealScript(const std::filesystem::path& path = kRealScript)
{
    return rc2cpp::loadScript(path, rc2cpp::readFileFromDisk, kSpeechPath);
}

// The result points into the script's own list, so the script has to be a named variable that
// outlives it; a temporary passed here would leave a dangling reference. A missing dialog ends the
// whole program through qFatal, because QVERIFY returns from its function without a value and so
// cannot be used where a reference is returned.
const rc2cpp::Dialog& dialogById(const rc2cpp::Script& script, int id)
{
    const auto found = std::ranges::find(script.dialogs, id, &rc2cpp::Dialog::id);
    if (found == script.dialogs.end())
        qFatal("no dialog %d", id);
    return *found;
}

}  // namespace

// Qt Test runs each slot on its own, and one with a _data partner once for every row that the
// partner adds, so no state passes from slot to slot. The first group translates small scripts
// held in memory, the next loads the real script from disk, then the layout records are checked,
// and the last group looks at the generated C++ and at bundles already compiled from it. A
// QCOMPARE or QVERIFY that fails leaves the function at once, so size checks placed first guard
// the indexing after them.
class TestRcTranslator : public QObject {
    Q_OBJECT

private slots:
    void controlStatements_data();
    void controlStatements();
    void numbers_data();
    void numbers();
    void texts_data();
    void texts();
    void dialogStyle_data();
    void dialogStyle();
    void dialogHeader();
    void keywordsTakeAnyCase();
    void versionInfo();
    void fileResources_data();
    void fileResources();
    void dependenciesNameEveryFileRead();
    void errors_data();
    void errors();
    void unsupportedStatements_data();
    void unsupportedStatements();

    void realMainDialogControls_data();
    void realMainDialogControls();
    void realMainDialog();
    void realAboutBox();
    void realStringsVersionAndFiles();

    void layoutInPixels_data();
    void layoutInPixels();
    void realLayoutIsTheFrameworks();

    void generatedFileIsAscii();
    void compiledFixtureKeepsTextsAndBytes();
    void compiledBundleMatchesTheScript();
};

void TestRcTranslator::controlStatements_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<uint>("style");
    QTest::addColumn<uint>("exStyle");
    QTest::addColumn<int>("iconId");

    // Four different numbers, so that two swapped coordinates, or a size taken for a corner, would
    // show in the comparison.
    const QRect r(1, 2, 30, 40);
    QTest::newRow("CTEXT adds centring and a group")
        << QByteArray("CTEXT \"a\", 7, 1, 2, 30, 40") << ControlKind::Static << "a" << 7 << r
        << uint(kChild | SS_CENTER | WS_GROUP) << 0u << 0;
    // A style written after the rectangle is added to what the keyword brings and does not replace
    // it: centring and the group are still expected. The id comes through a #define here, 1001 for
    // IDC_FIRST.
    QTest::newRow("CTEXT with SS_CENTERIMAGE keeps its defaults")
        << QByteArray("CTEXT \"\", IDC_FIRST, 1, 2, 30, 40, SS_CENTERIMAGE") << ControlKind::Static << ""
        << 1001 << r << uint(kChild | SS_CENTER | WS_GROUP | SS_CENTERIMAGE) << 0u << 0;
    // A bare number is or'ed in like a named style, and LTEXT contributes WS_GROUP without
    // SS_CENTER.
    QTest::newRow("a number as a style")
        << QByteArray("LTEXT \"\", 7, 1, 2, 30, 40, 0x200") << ControlKind::Static << "" << 7 << r
        << uint(kChild | WS_GROUP | 0x200) << 0u << 0;
    // EDITTEXT takes no string, so its first argument is already the id, and the text must come
    // out empty.
    QTest::newRow("EDITTEXT has no text and a border")
        << QByteArray("EDITTEXT 9, 1, 2, 30, 40, ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER") << ControlKind::Edit
        << "" << 9 << r << uint(kChild | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER) << 0u
        << 0;
    QTest::newRow("PUSHBUTTON is a tab stop")
        << QByteArray("PUSHBUTTON \"Go\", 9, 1, 2, 30, 40") << ControlKind::PushButton << "Go" << 9 << r
        << uint(kChild | BS_PUSHBUTTON | WS_TABSTOP) << 0u << 0;
    // Two optional arguments may follow the rectangle, first the style and then the extended
    // style. The second must land in exStyle and leave style alone.
    QTest::newRow("PUSHBUTTON with a style and an extended style")
        << QByteArray("PUSHBUTTON \"Go\", 9, 1, 2, 30, 40, WS_GROUP, WS_EX_APPWINDOW") << ControlKind::PushButton
        << "Go" << 9 << r << uint(kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP) << uint(WS_EX_APPWINDOW) << 0;
    QTest::newRow("GROUPBOX")
        << QByteArray("GROUPBOX \"\", 13, 1, 2, 30, 40") << ControlKind::GroupBox << "" << 13 << r
        << uint(kChild | BS_GROUPBOX) << 0u << 0;
    // The first argument is the icon's resource number and not a text, so 128 is expected in
    // iconId while the text stays empty and the id is the second argument.
    QTest::newRow("ICON names its icon first")
        << QByteArray("ICON 128, IDC_STATIC, 1, 2, 30, 40") << ControlKind::Icon << "" << IDC_STATIC << r
        << uint(kChild | SS_ICON) << 0u << 128;
}

void TestRcTranslator::controlStatements()
{
    QFETCH(QByteArray, statement);
    QFETCH(ControlKind, kind);
    QFETCH(QString, text);
    QFETCH(int, id);
    QFETCH(QRect, rect);
    QFETCH(uint, style);
    QFETCH(uint, exStyle);
    QFETCH(int, iconId);

    const rc2cpp::Script script = translate("app.rc", dialogWith(statement));
    // Exactly one dialog and one control: this also catches a statement that is read as two, and
    // it keeps the indexing below within bounds.
    QCOMPARE(script.dialogs.size(), 1u);
    QCOMPARE(script.dialogs[0].controls.size(), 1u);
    const rc2cpp::Control& control = script.dialogs[0].controls[0];
    QCOMPARE(control.kind, kind);
    QCOMPARE(toQString(control.text), text);
    QCOMPARE(control.id, id);
    QCOMPARE(toQRect(control.rect), rect);
    QCOMPARE(control.style, style);
    QCOMPARE(control.exStyle, exStyle);
    QCOMPARE(control.iconId, iconId);
}

void TestRcTranslator::numbers_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << QByteArray("1009") << 1009;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("hex") << QByteArray("0x3F1") << 0x3F1;
    // The suffix and the case of the hex digits change nothing: 0x3f1L is 3 * 256 + 15 * 16 + 1 =
    // 1009, the same as the two rows for 1009 and 0x3F1.
    QTest::newRow("hex with L") << QByteArray("0x3f1L") << 0x3F1;
    QTest::newRow("decimal with L") << QByteArray("12L") << 12;
    QTest::newRow("#defined decimal") << QByteArray("IDC_FIRST") << 1001;
    QTest::newRow("#defined hex") << QByteArray("IDM_TOGGLE") << 0x0550;
    // The test's resource.h does not define this name, so the translator has to know it by itself.
    // It is also the one negative value in the table.
    QTest::newRow("IDC_STATIC") << QByteArray("IDC_STATIC") << -1;
}

void TestRcTranslator::numbers()
{
    QFETCH(QByteArray, written);
    QFETCH(int, value);

    // The number is written in the place of the control's id, which takes a literal or a name and
    // comes back as a plain int.
    const rc2cpp::Script script = translate("app.rc", dialogWith("LTEXT \"\", " + written + ", 0, 0, 1, 1"));
    QCOMPARE(script.dialogs[0].controls[0].id, value);
}

void TestRcTranslator::texts_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");

    QTest::newRow("one literal") << QByteArray(R"("abc")") << "abc";
    // Literals that follow one another are joined without a separator, and #defined strings take
    // part in this on either side, as the next rows show. A blank has to be written inside a
    // literal to appear in the text.
    QTest::newRow("adjacent literals") << QByteArray(R"("ab" "cd")") << "abcd";
    QTest::newRow("literal then #defined string") << QByteArray(R"("Site: " MAKER)") << "Site: maker.example";
    QTest::newRow("#defined string then literal") << QByteArray(R"rc(MAKER " (home)")rc") << "maker.example (home)";
    QTest::newRow("two #defined strings") << QByteArray("NAME MAKER") << "Summaker.example";
    QTest::newRow("over two lines") << QByteArray("\"ab\"\n        \"cd\"") << "abcd";
    QTest::newRow("C escapes") << QByteArray(R"("a\tb\nc\\d\"e")") << "a\tb\nc\\d\"e";
    // Two quotes with nothing between them stand for one quote inside the text. With a blank
    // between them, as in the row of adjacent literals, they end one literal and begin the next.
    QTest::newRow("doubled quote") << QByteArray(R"("say ""hi""")") << "say \"hi\"";
    QTest::newRow("empty") << QByteArray(R"("")") << "";
    QTest::newRow("Chinese, ideographic space, em dashes")
        << QByteArray("\"宋体　——∽\"") << QStringLiteral(u"\u5B8B\u4F53\u3000\u2014\u2014\u223D");
    // One character of four UTF-8 bytes becomes two UTF-16 units, a surrogate pair, so the
    // conversion cannot simply turn each character into one char16_t.
    QTest::newRow("outside the BMP") << QByteArray("\"😀\"") << QStringLiteral(u"\U0001F600");
    // The comma between a string's id and its text is optional: the other rows leave it out, and
    // here it must not become part of the text.
    QTest::newRow("comma after the id") << QByteArray(R"(, "x")") << "x";
}

void TestRcTranslator::texts()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, text);

    // A string table is the shortest way to a text: the row's text follows the id 7, and the row
    // over two lines shows that an entry does not end with its line.
    const rc2cpp::Script script =
        translate("app.rc", "#include \"resource.h\"\nSTRINGTABLE\nBEGIN\n    7 " + written + "\nEND\n");
    QCOMPARE(script.strings.size(), 1u);
    QCOMPARE(script.strings[0].id, 7u);
    QCOMPARE(toQString(script.strings[0].text), text);
}

void TestRcTranslator::dialogStyle_data()
{
    QTest::addColumn<QByteArray>("statements");
    QTest::addColumn<uint>("style");

    QTest::newRow("without STYLE, the pop-up defaults") << QByteArray() << uint(WS_POPUP | WS_BORDER | WS_SYSMENU);
    // The three defaults apply just when STYLE is absent. WS_SYSMENU is one of them and is not
    // named here, so it must be gone.
    QTest::newRow("STYLE replaces the defaults")
        << QByteArray("STYLE WS_POPUP | WS_CAPTION") << uint(WS_POPUP | WS_CAPTION);
    // FONT sets a bit in the style although STYLE does not name it, so the style is complete only
    // once all header statements have been read.
    QTest::newRow("FONT adds DS_SETFONT")
        << QByteArray("STYLE WS_POPUP\nFONT 9, \"Arial\"") << uint(WS_POPUP | DS_SETFONT);
}

void TestRcTranslator::dialogStyle()
{
    QFETCH(QByteArray, statements);
    QFETCH(uint, style);

    const rc2cpp::Script script = translate("app.rc", "1 DIALOGEX 0, 0, 10, 10\n" + statements + "\nBEGIN\nEND\n");
    QCOMPARE(script.dialogs[0].style, style);
}

void TestRcTranslator::dialogHeader()
{
    // The include stands on the first line, since #defined names are used from the second line on:
    // IDD_MAIN gives the id 102, and NAME " by " MAKER joins into "Sum by maker.example". FONT's
    // arguments are the size, face, weight, italic flag and character set, in that order.
    const rc2cpp::Script script = translate("app.rc", R"(#include "resource.h"
IDD_MAIN DIALOGEX 5, 6, 327, 243
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION
EXSTYLE WS_EX_APPWINDOW
CAPTION NAME " by " MAKER
FONT 9, "Sim Sun", 700, 1, 0x86
BEGIN
    LTEXT "one", 1, 0, 0, 1, 1
    LTEXT "two", 2, 0, 0, 1, 1
END
)");
    const rc2cpp::Dialog& dialog = script.dialogs.at(0);
    QCOMPARE(dialog.id, 102);
    QCOMPARE(toQRect(dialog.rect), QRect(5, 6, 327, 243));
    QCOMPARE(dialog.style, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION);
    QCOMPARE(dialog.exStyle, WS_EX_APPWINDOW);
    QCOMPARE(toQString(dialog.caption), "Sum by maker.example");
    // The font is absent when the script has no FONT statement, so it is checked before the lines
    // below reach through it.
    QVERIFY(dialog.font);
    QCOMPARE(dialog.font->pointSize, 9);
    QCOMPARE(toQString(dialog.font->face), "Sim Sun");
    QCOMPARE(dialog.font->weight, 700);
    QCOMPARE(dialog.font->italic, true);
    QCOMPARE(dialog.font->charset, 0x86);
    QCOMPARE(dialog.controls.size(), 2u);
    // Controls must keep the script's order; other tests find them by index.
    QCOMPARE(toQString(dialog.controls[0].text), "one");
    QCOMPARE(toQString(dialog.controls[1].text), "two");
}

void TestRcTranslator::keywordsTakeAnyCase()
{
    // Mixes lower, capitalised and upper case keywords, and puts a comment across two lines and
    // another at the end of a statement. Neither comment may end up in a text or hide the END that
    // follows it.
    const rc2cpp::Script script = translate("app.rc", R"(
1 dialogex 0, 0, 10, 10
Begin
    ctext "a", 1, 0, 0, 1, 1   /* a comment
                                  over two lines */
END
stringtable
begin
    1 "one"  // a comment
end
)");
    QCOMPARE(script.dialogs.at(0).controls.size(), 1u);
    QCOMPARE(script.dialogs[0].controls[0].kind, ControlKind::Static);
    QCOMPARE(script.strings.size(), 1u);
    QCOMPARE(toQString(script.strings[0].text), "one");
}

void TestRcTranslator::versionInfo()
{
    // The language block's name and the Translation value say the same thing twice and must agree:
    // 080404b0 splits into language 0x0804 and code page 0x04b0, which is 4 * 256 + 176 = 1200.
    // The errors table has the case where they differ.
    const rc2cpp::Script script = translate("app.rc", R"(
VS_VERSION_INFO VERSIONINFO
 FILEVERSION 1,2,3,4
 PRODUCTVERSION 5,6
 FILEFLAGSMASK 0x3fL
 FILEFLAGS 0x1L
 FILEOS 0x40004L
 FILETYPE 0x1L
 FILESUBTYPE 0x2L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "080404b0"
        BEGIN
            VALUE "CompanyName", "Sumflash"
            VALUE "FileDescription", "Sumflash 心算练习"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x804, 1200
    END
END
)");
    QVERIFY(script.version);
    const rc2cpp::VersionInfo& version = *script.version;
    // The extra parentheses keep the commas between the braces from being taken as separate
    // arguments of the macro.
    QCOMPARE(version.fileVersion, (std::array<WORD, 4>{1, 2, 3, 4}));
    // Only 5 and 6 are written in the script; the parts left out are filled with zero.
    QCOMPARE(version.productVersion, (std::array<WORD, 4>{5, 6, 0, 0}));
    QCOMPARE(version.language, WORD(0x0804));
    QCOMPARE(version.codePage, WORD(1200));
    QCOMPARE(version.strings.size(), 2u);
    QCOMPARE(toQString(version.strings[0].key), "CompanyName");
    QCOMPARE(toQString(version.strings[0].value), "Sumflash");
    QCOMPARE(toQString(version.strings[1].key), "FileDescription");
    QCOMPARE(toQString(version.strings[1].value), "Sumflash 心算练习");
}

void TestRcTranslator::fileResources_data()
{
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("data2x");  // null: no @2x variant

    QTest::newRow("icon, no @2x beside it")
        << QByteArray("128 ICON \"app.ico\"") << FileKind::Icon << 128 << QByteArray("res/app.ico") << QByteArray();
    // gen/ holds a back.bmp as well. The one beside the script must win, and its @2x partner is
    // taken from the same folder.
    QTest::newRow("bitmap with @2x")
        << QByteArray("131 BITMAP \"back.bmp\"") << FileKind::Bitmap << 131 << QByteArray("res/back.bmp")
        << QByteArray("res/back@2x.bmp");
    QTest::newRow("manifest")
        << QByteArray("1 RT_MANIFEST \"app.manifest\"") << FileKind::Manifest << 1 << QByteArray("res/app.manifest")
        << QByteArray();
    // The script itself contains two backslashes, which its string escape reduces to one; that one
    // is then taken as a folder separator. The reader must be asked for res/art/logo.bmp, and the
    // @2x goes before the extension, in the subfolder too.
    QTest::newRow("in a subfolder, Windows separators")
        << QByteArray(R"(IDD_MAIN BITMAP "art\\logo.bmp")") << FileKind::Bitmap << 102
        << QByteArray("res/art/logo.bmp") << QByteArray("res/art/logo@2x.bmp");
    // From res/ the path leads to res/../shared.bmp. The reader compares names exactly, so the
    // file is found only if the translator has reduced this to shared.bmp before asking.
    QTest::newRow("up a folder") << QByteArray(R"(2 BITMAP "../shared.bmp")") << FileKind::Bitmap << 2
                                 << QByteArray("shared.bmp") << QByteArray();
    // There is no res/slow/ling.wav, so the search goes on to gen/ and keeps the subfolder given
    // in the statement.
    QTest::newRow("wave on the search path")
        << QByteArray(R"(3000 WAVE "slow/ling.wav")") << FileKind::Wave << 3000 << QByteArray("gen/slow/ling.wav")
        << QByteArray();
    // Both res/tick.wav and gen/tick.wav exist, and their different contents show which of them
    // was taken.
    QTest::newRow("beside the script before the search path")
        << QByteArray("3 WAVE \"tick.wav\"") << FileKind::Wave << 3 << QByteArray("res/tick.wav") << QByteArray();
}

void TestRcTranslator::fileResources()
{
    QFETCH(QByteArray, statement);
    QFETCH(FileKind, kind);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, data2x);

    // Each file holds its own path, so the test sees which file was read; gen/ is searched
    // after the script's folder.
    Files files;
    for (const char* path : {"res/resource.h", "res/app.ico", "res/back.bmp", "res/back@2x.bmp", "res/app.manifest",
                             "res/art/logo.bmp", "res/art/logo@2x.bmp", "shared.bmp", "res/tick.wav", "gen/tick.wav",
                             "gen/back.bmp", "gen/slow/ling.wav"})
        files[path] = path;
    // The loop has given this entry its own path as content, which is no script, so the real
    // header text has to replace it before the script includes it.
    files["res/resource.h"] = kHeaders.at("resource.h");

    // Stored under res/, the script has a folder of its own, so names relative to it can be told
    // from names on the search path.
    const rc2cpp::Script script = translate("res/app.rc", "#include \"resource.h\"\n" + statement, files, {"gen"});
    QCOMPARE(script.files.size(), 1u);
    const rc2cpp::FileEntry& file = script.files[0];
    QCOMPARE(file.kind, kind);
    QCOMPARE(file.id, id);
    QCOMPARE(toBytes(file.data), data);
    // A variant must exist exactly when the row names one; one that appears unexpectedly fails
    // here as well as one that is missing.
    QCOMPARE(file.data2x.has_value(), !data2x.isNull());
    if (file.data2x)
        QCOMPARE(toBytes(*file.data2x), data2x);
}

void TestRcTranslator::dependenciesNameEveryFileRead()
{
    // A made script included from the search path, naming a file there, as the build's clips are.
    Files files = kHeaders;
    files["back.bmp"] = "1x";
    files["back@2x.bmp"] = "2x";
    files["app.ico"] = "icon";
    files["made/sounds.rc"] = "3000 WAVE \"slow/a.wav\"\n";
    files["made/slow/a.wav"] = "RIFF";
    // sounds.rc is not beside app.rc nor in elsewhere, so it is found in made, the second folder
    // searched, and its own slow/a.wav is found there too.
    const rc2cpp::Script script = translate("app.rc", R"(#include "resource.h"
1 BITMAP "back.bmp"
2 ICON "app.ico"
#include "sounds.rc"
)",
                                            files, {"elsewhere", "made"});

    std::vector<std::string> dependencies;
    for (const auto& path : script.dependencies)
        dependencies.push_back(path.generic_string());
    QCOMPARE(dependencies, (std::vector<std::string>{"app.rc", "resource.h", "made/sounds.rc", "back.bmp", "back@2x.bmp",
                                                     "app.ico", "made/slow/a.wav"}));
}

void TestRcTranslator::errors_data()
{
    // Each message is the file, the line, the fault and then the statement, without its
    // indentation or comments. The rows compare the whole text, so a change in wording, line
    // counting or echo shows here.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown statement")
        << QByteArray("LANGUAGE 4, 2\n")
        << QByteArray("bad.rc:1: error: unknown statement 'LANGUAGE' in: LANGUAGE 4, 2");
    QTest::newRow("unknown resource type")
        << QByteArray("\n1 DIALOG 0, 0, 10, 10\n")
        << QByteArray("bad.rc:2: error: unknown resource type 'DIALOG' in: 1 DIALOG 0, 0, 10, 10");
    QTest::newRow("unknown control statement")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    RTEXT \"a\", 1, 0, 0, 5, 5\nEND\n")
        << QByteArray("bad.rc:3: error: unknown control statement 'RTEXT' in: RTEXT \"a\", 1, 0, 0, 5, 5");
    QTest::newRow("unknown dialog statement")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nMENU 5\nBEGIN\nEND\n")
        << QByteArray("bad.rc:2: error: unknown dialog statement 'MENU' in: MENU 5");
    QTest::newRow("unknown style name, comment left out")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n"
                      "    CTEXT \"a\", 1, 0, 0, 5, 5, SS_CENTER | WS_BOGUS // no\nEND\n")
        << QByteArray(
               "bad.rc:3: error: unknown style name 'WS_BOGUS' in: CTEXT \"a\", 1, 0, 0, 5, 5, SS_CENTER | WS_BOGUS");
    // The line reported is that of the faulty word, 4, and not 3, where the statement begins. The
    // echo shows the whole statement on one line, with the line break and the indentation reduced
    // to a single blank.
    QTest::newRow("statement over two lines")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\", 1,\n          0, 0, 5, 5, WS_BOGUS\nEND\n")
        << QByteArray("bad.rc:4: error: unknown style name 'WS_BOGUS' in: CTEXT \"a\", 1, 0, 0, 5, 5, WS_BOGUS");
    QTest::newRow("undefined identifier")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\", IDC_NOPE, 0, 0, 5, 5\nEND\n")
        << QByteArray("bad.rc:3: error: unknown identifier 'IDC_NOPE' in: CTEXT \"a\", IDC_NOPE, 0, 0, 5, 5");
    QTest::newRow("statement cut short, blamed on its own line")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\", 1, 0, 0, 5\nEND\n")
        << QByteArray("bad.rc:3: error: expected ',' in: CTEXT \"a\", 1, 0, 0, 5");
    QTest::newRow("too many arguments")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\", 1, 0, 0, 5, 5, SS_LEFT, 0, 9\nEND\n")
        << QByteArray("bad.rc:3: error: too many arguments in: CTEXT \"a\", 1, 0, 0, 5, 5, SS_LEFT, 0, 9");
    // Here the script runs out, so there is no word left to blame, and the message falls back on
    // the last statement read.
    QTest::newRow("missing END")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\", 1, 0, 0, 5, 5\n")
        << QByteArray("bad.rc:3: error: missing END in: CTEXT \"a\", 1, 0, 0, 5, 5");
    QTest::newRow("missing include")
        << QByteArray("#include \"missing.h\"\n")
        << QByteArray("bad.rc:1: error: cannot open include file 'missing.h' in: #include \"missing.h\"");
    QTest::newRow("fault in an included file")
        << QByteArray("#include \"broken.h\"\n")
        << QByteArray("broken.h:2: error: bad number '12ab' in: #define IDC_BAD 12ab");
    QTest::newRow("missing file")
        << QByteArray("131 BITMAP \"nothere.bmp\"\n")
        << QByteArray("bad.rc:1: error: cannot open file 'nothere.bmp' in: 131 BITMAP \"nothere.bmp\"");
    QTest::newRow("unterminated string")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nCAPTION \"Sumflash\nBEGIN\nEND\n")
        << QByteArray("bad.rc:2: error: unterminated string in: CAPTION \"Sumflash");
    QTest::newRow("unknown escape")
        << QByteArray("STRINGTABLE\nBEGIN\n    1 \"a\\qb\"\nEND\n")
        << QByteArray("bad.rc:3: error: unknown escape '\\q' in: 1 \"a\\qb\"");
    QTest::newRow("bad hex number")
        << QByteArray("1 DIALOGEX 0, 0x, 10, 10\n")
        << QByteArray("bad.rc:1: error: bad number '0x' in: 1 DIALOGEX 0, 0x, 10, 10");
    // As decimal this would be 10 and as a C++ literal 8, so the number is refused rather than
    // given either meaning.
    QTest::newRow("leading zero, octal to C++")
        << QByteArray("1 DIALOGEX 0, 010, 10, 10\n")
        << QByteArray("bad.rc:1: error: bad number '010' in: 1 DIALOGEX 0, 010, 10, 10");
    // 4294967296 is 2 to the 32nd, one more than the largest unsigned 32-bit number, so a silent
    // wrap would turn it into 0.
    QTest::newRow("number too large for 32 bits")
        << QByteArray("1 DIALOGEX 0, 0, 10, 4294967296\n")
        << QByteArray("bad.rc:1: error: bad number '4294967296' in: 1 DIALOGEX 0, 0, 10, 4294967296");
    // The number itself is well formed, hence the different message; it is the place that limits
    // it, as a signed 16-bit coordinate ends at 32767.
    QTest::newRow("coordinate beyond 16 bits")
        << QByteArray("1 DIALOGEX 0, 0, 40000, 10\n")
        << QByteArray("bad.rc:1: error: value 40000 out of range in: 1 DIALOGEX 0, 0, 40000, 10");
    // Found by fuzzing: the message echoed the script's bytes as they were.
    QTest::newRow("characters kept beside bytes written as escapes")
        << QByteArray("STRINGTABLE\nBEGIN\n    3 \"\xe5\xae\x8b\xe2\x80\x32\"\nEND\n")
        << QByteArray("bad.rc:3: error: string is not valid UTF-8 in: 3 \"\xe5\xae\x8b\\xE2\\x802\"");
    // The echo writes the two control characters as \x01 and \x1B, so the message stays one
    // printable line. The fault reported is still the style name, since the characters themselves
    // are accepted in a string.
    QTest::newRow("control characters written as escapes")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n    CTEXT \"a\x01\x1b\", 1, 0, 0, 5, 5, WS_BOGUS\nEND\n")
        << QByteArray("bad.rc:3: error: unknown style name 'WS_BOGUS' in: CTEXT \"a\\x01\\x1B\", 1, 0, 0, 5, 5, WS_BOGUS");
    // The echo is cut after 160 characters and marked with three dots: the word CAPTION, a blank
    // and the quote make 9, which leaves room for 151 of the 300 x.
    QTest::newRow("long statement shortened")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nCAPTION \"" + QByteArray(300, 'x') + "\n")
        << QByteArray("bad.rc:2: error: unterminated string in: CAPTION \"" + QByteArray(151, 'x') + "...");
    QTest::newRow("code page other than UTF-8")
        << QByteArray("#pragma code_page(936)\n")
        << QByteArray("bad.rc:1: error: unsupported code page 936; scripts are UTF-8 (65001) in: "
                      "#pragma code_page(936)");
    // The value begins with a parenthesis, so it is neither a number nor a string. It is refused
    // at the #define itself, even though nothing uses the name.
    QTest::newRow("#define with an expression")
        << QByteArray("#define STYLE_X (WS_CHILD | WS_VISIBLE)\n")
        << QByteArray("bad.rc:1: error: #define 'STYLE_X' needs one number or string as its value in: "
                      "#define STYLE_X (WS_CHILD | WS_VISIBLE)");
    // 0xCB opens a two-byte sequence, but 0xCE is not a continuation byte. The echo has to write
    // both as escapes, or the message would itself not be UTF-8.
    QTest::newRow("not UTF-8")
        << QByteArray("STRINGTABLE\nBEGIN\n    1 \"\xCB\xCE\"\nEND\n")
        << QByteArray("bad.rc:3: error: string is not valid UTF-8 in: 1 \"\\xCB\\xCE\"");
    QTest::newRow("second dialog with one id")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n1 DIALOGEX 0, 0, 20, 20\nBEGIN\nEND\n")
        << QByteArray("bad.rc:4: error: a second dialog 1 in: 1 DIALOGEX 0, 0, 20, 20");
    QTest::newRow("version flag not a number")
        << QByteArray("1 VERSIONINFO\n FILEOS VOS_BOGUS\nBEGIN\nEND\n")
        << QByteArray("bad.rc:2: error: unknown identifier 'VOS_BOGUS' in: FILEOS VOS_BOGUS");
    QTest::newRow("translation disagrees with the language block")
        << QByteArray("1 VERSIONINFO\nBEGIN\n"
                      " BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040904b0\"\n  BEGIN\n  END\n END\n"
                      " BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x804, 1200\n END\nEND\n")
        << QByteArray("bad.rc:11: error: the Translation does not match the language block's name in: "
                      "VALUE \"Translation\", 0x804, 1200");
}

void TestRcTranslator::errors()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, message);

    QCOMPARE(errorOf(script), message);
}

// What the program's script does not use is left out of the translator and reported,
// with the file, line and statement, like any other fault.
void TestRcTranslator::unsupportedStatements_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("message");

    // NOT has no special meaning to the translator and is looked up like any style name, so it
    // fails under that message. The following rows put it after a |, alone, and before an extended
    // style, where the result must be the same.
    QTest::newRow("NOT in a style")
        << dialogWith("LTEXT \"b\", 7, 1, 2, 30, 40, NOT WS_GROUP | SS_NOPREFIX")
        << QByteArray("bad.rc:4: error: unknown style name 'NOT' in: "
                      "LTEXT \"b\", 7, 1, 2, 30, 40, NOT WS_GROUP | SS_NOPREFIX");
    QTest::newRow("NOT after |")
        << dialogWith("CTEXT \"\", 7, 1, 2, 30, 40, SS_NOPREFIX | NOT WS_VISIBLE")
        << QByteArray("bad.rc:4: error: unknown style name 'NOT' in: "
                      "CTEXT \"\", 7, 1, 2, 30, 40, SS_NOPREFIX | NOT WS_VISIBLE");
    QTest::newRow("NOT on an edit")
        << dialogWith("EDITTEXT 9, 1, 2, 30, 40, NOT WS_BORDER")
        << QByteArray("bad.rc:4: error: unknown style name 'NOT' in: "
                      "EDITTEXT 9, 1, 2, 30, 40, NOT WS_BORDER");
    QTest::newRow("NOT before an extended style")
        << dialogWith("PUSHBUTTON \"Go\", 9, 1, 2, 30, 40, NOT WS_TABSTOP, WS_EX_APPWINDOW")
        << QByteArray("bad.rc:4: error: unknown style name 'NOT' in: "
                      "PUSHBUTTON \"Go\", 9, 1, 2, 30, 40, NOT WS_TABSTOP, WS_EX_APPWINDOW");
    // The statement is refused at its first word, so the class and the styles after it never come
    // into play. That is why all the CONTROL rows expect the same fault, whatever they ask for.
    QTest::newRow("CONTROL Static")
        << dialogWith("CONTROL \"s\", 5, \"Static\", SS_CENTER, 1, 2, 30, 40")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"s\", 5, \"Static\", SS_CENTER, 1, 2, 30, 40");
    QTest::newRow("CONTROL NOT WS_VISIBLE")
        << dialogWith("CONTROL \"\", 5, \"Static\", NOT WS_VISIBLE, 1, 2, 30, 40")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"\", 5, \"Static\", NOT WS_VISIBLE, 1, 2, 30, 40");
    QTest::newRow("CONTROL Edit")
        << dialogWith("CONTROL \"\", 5, \"EDIT\", ES_NUMBER | WS_BORDER, 1, 2, 30, 40, WS_EX_APPWINDOW")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"\", 5, \"EDIT\", ES_NUMBER | WS_BORDER, 1, 2, 30, 40, WS_EX_APPWINDOW");
    QTest::newRow("CONTROL Button BS_PUSHBUTTON")
        << dialogWith("CONTROL \"b\", 5, \"Button\", BS_PUSHBUTTON | WS_TABSTOP, 1, 2, 30, 40")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"b\", 5, \"Button\", BS_PUSHBUTTON | WS_TABSTOP, 1, 2, 30, 40");
    QTest::newRow("CONTROL Button BS_GROUPBOX")
        << dialogWith("CONTROL \"g\", 5, \"Button\", BS_GROUPBOX, 1, 2, 30, 40")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"g\", 5, \"Button\", BS_GROUPBOX, 1, 2, 30, 40");
    QTest::newRow("CONTROL with another button style")
        << dialogWith("CONTROL \"c\", 1, \"Button\", 0x3, 0, 0, 5, 5")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"c\", 1, \"Button\", 0x3, 0, 0, 5, 5");
    QTest::newRow("CONTROL of another class")
        << dialogWith("CONTROL \"\", 1, \"ListBox\", 0, 0, 0, 5, 5")
        << QByteArray("bad.rc:4: error: unknown control statement 'CONTROL' in: "
                      "CONTROL \"\", 1, \"ListBox\", 0, 0, 0, 5, 5");
    // Up to BEGIN, each line in a dialog is taken as a header statement such as STYLE or FONT, and
    // the brace is judged as one of those.
    QTest::newRow("braces round a dialog's controls")
        << QByteArray("1 DIALOGEX 0, 0, 10, 10\n{\n    CTEXT \"a\", 1, 0, 0, 1, 1\n}\n")
        << QByteArray("bad.rc:2: error: unknown dialog statement '{' in: {");
    QTest::newRow("braces round a string table")
        << QByteArray("STRINGTABLE\n{\n    1 \"one\"\n}\n")
        << QByteArray("bad.rc:1: error: expected BEGIN in: STRINGTABLE");
    // Inside the table anything but END has to begin an entry, and an entry begins with its id.
    // The brace therefore fails as a number and does not close the block.
    QTest::newRow("closing brace in a BEGIN block")
        << QByteArray("STRINGTABLE\nBEGIN\n    1 \"one\"\n}\n")
        << QByteArray("bad.rc:4: error: expected a number in: }");
}

void TestRcTranslator::unsupportedStatements()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, message);

    QCOMPARE(errorOf(script), message);
}

void TestRcTranslator::realMainDialogControls_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("style");

    // The expected styles of the three kinds of control that repeat: a hint is a CTEXT without
    // SS_CENTERIMAGE, and the edits carry the defaults of EDITTEXT together with the three styles
    // written for them.
    const uint number = kChild | SS_CENTER | WS_GROUP | SS_CENTERIMAGE;
    const uint edit = kChild | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER;
    const uint hint = kChild | SS_CENTER | WS_GROUP;
    // Counts the rows, so the order below is the order that the controls must have in the script:
    // IDC_ANSWER, for example, stands between IDC_NUM6 and IDC_NUM7. A control added to the script
    // needs its row at the same place, or every later index is off by one.
    int i = 0;
    QTest::newRow("IDC_NUM1") << i++ << IDC_NUM1 << ControlKind::Static << DesignedUnits(IDC_NUM1) << "" << number;
    QTest::newRow("IDC_NUM2") << i++ << IDC_NUM2 << ControlKind::Static << DesignedUnits(IDC_NUM2) << "" << number;
    QTest::newRow("IDC_NUM3") << i++ << IDC_NUM3 << ControlKind::Static << DesignedUnits(IDC_NUM3) << "" << number;
    QTest::newRow("IDC_NUM4") << i++ << IDC_NUM4 << ControlKind::Static << DesignedUnits(IDC_NUM4) << "" << number;
    QTest::newRow("IDC_NUM5") << i++ << IDC_NUM5 << ControlKind::Static << DesignedUnits(IDC_NUM5) << "" << number;
    QTest::newRow("IDC_NUM6") << i++ << IDC_NUM6 << ControlKind::Static << DesignedUnits(IDC_NUM6) << "" << number;
    QTest::newRow("IDC_ANSWER") << i++ << IDC_ANSWER << ControlKind::Static << DesignedUnits(IDC_ANSWER) << ""
                                << number;
    QTest::newRow("IDC_NUM7") << i++ << IDC_NUM7 << ControlKind::Static << DesignedUnits(IDC_NUM7) << "" << number;
    QTest::newRow("IDC_NUM8") << i++ << IDC_NUM8 << ControlKind::Static << DesignedUnits(IDC_NUM8) << "" << number;
    QTest::newRow("IDC_MAXVALUE") << i++ << IDC_MAXVALUE << ControlKind::Edit << DesignedUnits(IDC_MAXVALUE) << ""
                                  << edit;
    QTest::newRow("IDC_COUNT") << i++ << IDC_COUNT << ControlKind::Edit << DesignedUnits(IDC_COUNT) << "" << edit;
    QTest::newRow("IDC_SHOWTIME") << i++ << IDC_SHOWTIME << ControlKind::Edit << DesignedUnits(IDC_SHOWTIME) << ""
                                  << edit;
    QTest::newRow("IDC_ANSWERTIME") << i++ << IDC_ANSWERTIME << ControlKind::Edit << DesignedUnits(IDC_ANSWERTIME) << ""
                                    << edit;
    QTest::newRow("IDC_FRAME") << i++ << IDC_FRAME << ControlKind::GroupBox << DesignedUnits(IDC_FRAME) << ""
                               << uint(kChild | BS_GROUPBOX);
    QTest::newRow("IDC_PAUSE") << i++ << IDC_PAUSE << ControlKind::PushButton << DesignedUnits(IDC_PAUSE)
                               << QStringLiteral(u"\u25CF\u5FC3\u7B97\u8FDB\u884C\u4E2D")
                               << uint(kChild | BS_PUSHBUTTON | WS_TABSTOP);
    QTest::newRow("IDC_HINT_MAXVALUE") << i++ << IDC_HINT_MAXVALUE << ControlKind::Static << DesignedUnits(IDC_HINT_MAXVALUE)
                                       << QStringLiteral(u"2\u20141000") << hint;
    QTest::newRow("IDC_HINT_COUNT") << i++ << IDC_HINT_COUNT << ControlKind::Static << DesignedUnits(IDC_HINT_COUNT)
                                    << QStringLiteral(u"2\u20148") << hint;
    QTest::newRow("IDC_HINT_SHOWTIME") << i++ << IDC_HINT_SHOWTIME << ControlKind::Static << DesignedUnits(IDC_HINT_SHOWTIME)
                                       << QStringLiteral(u"500\u201460000") << hint;
    QTest::newRow("IDC_HINT_ANSWERTIME") << i++ << IDC_HINT_ANSWERTIME << ControlKind::Static
                                         << DesignedUnits(IDC_HINT_ANSWERTIME) << QStringLiteral(u"500\u201460000") << hint;
}

void TestRcTranslator::realMainDialogControls()
{
    QFETCH(int, index);
    QFETCH(int, id);
    QFETCH(ControlKind, kind);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(uint, style);

    const rc2cpp::Script script = loadRealScript();
    const rc2cpp::Dialog& dialog = dialogById(script, IDD_SUMFLASH_DIALOG);
    // Checked in every row before the index is used. The count comes from the design table, so a
    // control that is in the script but not in the design fails the test even though no row names
    // it.
    QCOMPARE(dialog.controls.size(), kMainWindowDesign.size());
    const rc2cpp::Control& control = dialog.controls.at(index);
    QCOMPARE(control.id, id);
    QCOMPARE(control.kind, kind);
    QCOMPARE(toQRect(control.rect), rect);
    QCOMPARE(toQString(control.text), text);
    QCOMPARE(control.style, style);
    QCOMPARE(control.exStyle, 0u);
}

void TestRcTranslator::realMainDialog()
{
    const rc2cpp::Script script = loadRealScript();
    const rc2cpp::Dialog& dialog = dialogById(script, IDD_SUMFLASH_DIALOG);
    QCOMPARE(toQRect(dialog.rect), QRect(0, 0, 327, 243));
    // The styles are the script's full list, with nothing from the defaults, since the script has
    // a STYLE statement.
    QCOMPARE(dialog.style, DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    QCOMPARE(dialog.exStyle, WS_EX_APPWINDOW);
    QCOMPARE(toQString(dialog.caption),
             QString(QStringLiteral(u"Sumflash\u3000\u2014\u2014\u3000") + SUMFLASH_MAKER_URL));
    QVERIFY(dialog.font);
    QCOMPARE(dialog.font->pointSize, 9);
    QCOMPARE(toQString(dialog.font->face), QStringLiteral(u"\u5B8B\u4F53"));
    QCOMPARE(dialog.font->weight, 400);
    QCOMPARE(dialog.font->italic, false);
    QCOMPARE(dialog.font->charset, 1);
}

void TestRcTranslator::realAboutBox()
{
    const rc2cpp::Script script = loadRealScript();
    const rc2cpp::Dialog& about = dialogById(script, IDD_ABOUTBOX);
    QCOMPARE(toQRect(about.rect), QRect(0, 0, 210, 83));
    QCOMPARE(about.style, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    QCOMPARE(about.exStyle, 0u);
    QCOMPARE(toQString(about.caption), "About Sumflash");
    QVERIFY(about.font);
    QCOMPARE(about.font->pointSize, 9);
    QCOMPARE(toQString(about.font->face), QStringLiteral(u"\u5B8B\u4F53"));

    QCOMPARE(about.controls.size(), 3u);
    const rc2cpp::Control& icon = about.controls[0];
    QCOMPARE(icon.kind, ControlKind::Icon);
    // The icon control has two numbers: iconId names the picture it shows, and id is the control's
    // own, here the shared IDC_STATIC. Two of the box's controls carry that same id, so they are
    // told apart by their position in the list.
    QCOMPARE(icon.iconId, IDR_MAINFRAME);
    QCOMPARE(icon.id, IDC_STATIC);
    QCOMPARE(toQRect(icon.rect), QRect(11, 17, 21, 21));

    const rc2cpp::Control& versionText = about.controls[1];
    QCOMPARE(versionText.kind, ControlKind::Static);
    QCOMPARE(versionText.id, IDC_STATIC);
    QCOMPARE(toQRect(versionText.rect), QRect(49, 21, 145, 38));
    QCOMPARE(versionText.style, kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX);
    QCOMPARE(toQString(versionText.text),
             QString(QStringLiteral(u"Sumflash 1.0 \u7248\n\n\u6765\u6E90\uFF1A    ") + SUMFLASH_MAKER_URL));

    const rc2cpp::Control& notice = about.controls[2];
    QCOMPARE(notice.kind, ControlKind::Static);
    QCOMPARE(toQRect(notice.rect), QRect(81, 66, 119, 8));
    QCOMPARE(notice.style, kChild | SS_LEFT | WS_GROUP);
    // Of this text the test asks only that there is some; its place and style are fixed above.
    QVERIFY(!notice.text.empty());
}

void TestRcTranslator::realStringsVersionAndFiles()
{
    const rc2cpp::Script script = loadRealScript();
    // One string for the menu entry and five labels, which is why the loop below compares label i
    // with string i + 1.
    QCOMPARE(script.strings.size(), 6u);
    QCOMPARE(script.strings[0].id, UINT(IDS_ABOUTBOX));
    QCOMPARE(toQString(script.strings[0].text), QStringLiteral(u"\u5173\u4E8E Sumflash(&A)..."));
    // The settings fields' names, as the picture's labels read, and the trainer's level list's.
    const std::pair<UINT, const char16_t*> labels[] = {{IDS_LABEL_MAXVALUE, u"最大取值"},
                                                       {IDS_LABEL_COUNT, u"运算个数"},
                                                       {IDS_LABEL_SHOWTIME, u"运算时间"},
                                                       {IDS_LABEL_ANSWERTIME, u"答案停留时间"},
                                                       {IDS_LABEL_FLASH_LEVEL, u"级别"}};
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        QCOMPARE(script.strings[i + 1].id, labels[i].first);
        QCOMPARE(toQString(script.strings[i + 1].text), QString::fromUtf16(labels[i].second));
    }

    QVERIFY(script.version);
    QCOMPARE(script.version->fileVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    QCOMPARE(script.version->productVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    QCOMPARE(script.version->language, WORD(0x0804));
    QCOMPARE(script.version->codePage, WORD(1200));

    // Then the clips, the same ones at each of three rates.
    QVERIFY(script.files.size() > 4u + 3 * 10);
    // The four entries before the clips are the icon, two bitmaps and the manifest. The check
    // above has shown that there are more than 34 files, so the unsigned subtraction cannot wrap
    // around, and each rate has more than ten clips.
    QCOMPARE((script.files.size() - 4) % 3, 0u);
    QCOMPARE(script.files[0].kind, FileKind::Icon);
    QCOMPARE(script.files[0].id, IDR_MAINFRAME);
    QCOMPARE(script.files[1].kind, FileKind::Bitmap);
    QCOMPARE(script.files[1].id, IDB_BACKGROUND);
    QVERIFY(script.files[1].data2x);
    QCOMPARE(script.files[2].kind, FileKind::Bitmap);
    QCOMPARE(script.files[2].id, IDB_FLASH_GROUND);
    QVERIFY(script.files[2].data2x);
    QCOMPARE(script.files[3].kind, FileKind::Manifest);
    QCOMPARE(script.files[3].id, 1);
    QVERIFY(toBytes(script.files[3].data).contains("Microsoft.Windows.Common-Controls"));

    // Clip k at rate r is WAVE IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * r + k, a RIFF WAVE file.
    const std::size_t clips = (script.files.size() - 4) / 3;
    for (std::size_t i = 0; i < 3 * clips; ++i) {
        const rc2cpp::FileEntry& clip = script.files[4 + i];
        QCOMPARE(clip.kind, FileKind::Wave);
        // The clips are stored rate after rate. With 12 clips a rate, for example, entry 25 has 25
        // / 12 = 2 and 25 % 12 = 1, so it is clip 1 at rate 2, with the id IDW_FIRST_CLIP + 2 *
        // IDW_CLIP_RATE_STEP + 1.
        QCOMPARE(clip.id, IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * int(i / clips) + int(i % clips));
        // A RIFF file begins with four letters and a four-byte length, so the name of its form
        // stands at byte 8.
        QCOMPARE(toBytes(clip.data).mid(8, 4), QByteArray("WAVE"));
    }
    QCOMPARE(script.files[4].path.filename(), "ling.wav");
}

// The layout file's records: the client size, then each control's rectangle in client
// pixels from the dialog font's base units, far edges converted on their own.
void TestRcTranslator::layoutInPixels_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("records");
    // 327 * 1.5 = 490.5 gives 491. The first control runs from 103 to 148 units, so from 154.5,
    // rounded to 155, to 222, which makes it 67 wide; converting the width 45 by itself would give
    // 68. Downwards it runs from 31.5 to 73.5, so from 32 to 74, which is 42 high.
    QTest::newRow("9 points: 1.5 pixels a unit, halves away from zero")
        << QByteArray("#include \"resource.h\"\nIDD_MAIN DIALOGEX 0, 0, 327, 243\nFONT 9, \"SimSun\"\nBEGIN\n"
                      "    CTEXT \"\", IDC_FIRST, 103, 21, 45, 28\n    LTEXT \"\", IDC_STATIC, 0, 1, 1, 1\nEND\n")
        << QStringList{"dialog 102 491 365", "control 102 1001 155 32 67 42", "control 102 -1 0 2 2 1"};
    QTest::newRow("12 points: 2 pixels a unit")
        << QByteArray("#include \"resource.h\"\n7 DIALOGEX 0, 0, 100, 50\nFONT 12, \"SimSun\"\nBEGIN\n"
                      "    EDITTEXT IDC_FIRST, 10, 20, 30, 5\nEND\n")
        << QStringList{"dialog 7 200 100", "control 7 1001 20 40 60 10"};
    // The same scale as at 9 points: the control runs from 1 to 4 units, so from 1.5, rounded to
    // 2, to 6 pixels, and is 4 wide and high.
    QTest::newRow("no font: 9 points")
        << dialogWith("PUSHBUTTON \"Go\", IDC_FIRST, 1, 1, 3, 3")
        << QStringList{"dialog 1 150 75", "control 1 1001 2 2 4 4"};
}

void TestRcTranslator::layoutInPixels()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, records);
    QStringList written = QString::fromStdString(rc2cpp::generateLayout(translate("app.rc", script))).split(u'\n');
    // Comment lines and empty lines are dropped, so the file's heading may change freely; the
    // records themselves must match in number and order.
    written.removeIf([](const QString& line) { return line.isEmpty() || line.startsWith(u'#'); });
    QCOMPARE(written, records);
}

// What the scripts read from outside is where the framework puts every control.
void TestRcTranslator::realLayoutIsTheFrameworks()
{
    const QStringList written = QString::fromStdString(rc2cpp::generateLayout(loadRealScript())).split(u'\n');
    int checked = 0;
    // Two separate ways to the same numbers: the layout is generated from the script now, while
    // the templates were compiled into the test and are converted with the framework's own
    // DialogUnits. A rounding rule changed in one of them but not the other shows up here.
    for (const platform::DialogTemplate& dialog : SumflashResources().dialogs) {
        const platform::DialogUnits units = platform::DialogUnits::Of(dialog);
        QVERIFY(written.contains(QStringLiteral("dialog %1 %2 %3").arg(dialog.id).arg(units.X(dialog.cx)).arg(units.Y(dialog.cy))));
        for (const platform::ControlTemplate& control : dialog.controls) {
            const CRect r = units.Rect(control);
            const QString record = QStringLiteral("control %1 %2 %3 %4 %5 %6")
                                       .arg(dialog.id)
                                       .arg(control.id)
                                       .arg(r.left)
                                       .arg(r.top)
                                       .arg(r.Width())
                                       .arg(r.Height());
            QVERIFY2(written.contains(record), qPrintable(record));
            ++checked;
        }
    }
    // The main dialog alone has 19 controls, so a higher count proves that the about box with its
    // three was visited too, and that the loops did not pass by having nothing to check.
    QVERIFY(checked > 19);  // both dialogs
}

void TestRcTranslator::generatedFileIsAscii()
{
    for (const auto& path : {kRealScript, std::filesystem::path(RC_FIXTURE_DIR) / "escapes.rc"}) {
        const std::string code = rc2cpp::generateCpp(loadRealScript(path), "Resources");
        // The cast is needed because plain char may be signed: a byte such as 0xE5 would then be
        // negative, never reach 0x80, and go unnoticed. Pure ASCII keeps the generated texts
        // independent of the character set that a compiler assumes for its source.
        const auto nonAscii = std::ranges::find_if(code, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        QVERIFY2(nonAscii == code.end(), path.string().c_str());
    }
}

void TestRcTranslator::compiledFixtureKeepsTextsAndBytes()
{
    const platform::ResourceBundle& bundle = FixtureResources();

    QCOMPARE(bundle.strings.size(), 4u);
    QCOMPARE(toQString(bundle.strings[0].text), "tab\tnew\nline \"quoted\" back\\slash");
    QCOMPARE(toQString(bundle.strings[1].text), "?\?=?\?/ trigraphs stay text?");
    QCOMPARE(toQString(bundle.strings[2].text), QStringLiteral(u"\u5B8B\u4F53\u3000\u2014\u2014\u223D \U0001F600"));
    QCOMPARE(toQString(bundle.strings[3].text), "");

    QCOMPARE(bundle.dialogs.size(), 1u);
    // The fixture's dialog has no controls and no font, the cases in which the generated C++ has
    // an empty list and an empty face name to write.
    QVERIFY(bundle.dialogs[0].controls.empty());
    QCOMPARE(toQString(bundle.dialogs[0].fontFace), "");
    QVERIFY(!bundle.version);

    QCOMPARE(bundle.files.size(), 1u);
    // The bytes pass through a C++ literal on their way into the bundle, so they are compared with
    // the file itself and not with another copy from the translator.
    QCOMPARE(toBytes(bundle.files[0].data), fileOnDisk(std::filesystem::path(RC_FIXTURE_DIR) / "all_bytes.bin"));
    QVERIFY(bundle.files[0].data2x.empty());
}

void TestRcTranslator::compiledBundleMatchesTheScript()
{
    // The script is read afresh, while the bundle was compiled from the generated C++. A
    // difference means that a value was lost on the way into C++ or that the compiled resources no
    // longer match the script.
    const rc2cpp::Script script = loadRealScript();
    const platform::ResourceBundle& bundle = SumflashResources();

    // The lists are matched by position, so here, as for the controls, strings and files below,
    // the sizes must be equal before an index is used on both sides.
    QCOMPARE(bundle.dialogs.size(), script.dialogs.size());
    for (std::size_t d = 0; d < script.dialogs.size(); ++d) {
        const rc2cpp::Dialog& expected = script.dialogs[d];
        const platform::DialogTemplate& dialog = bundle.dialogs[d];
        QCOMPARE(dialog.id, expected.id);
        QCOMPARE(QRect(dialog.x, dialog.y, dialog.cx, dialog.cy), toQRect(expected.rect));
        QCOMPARE(dialog.style, expected.style);
        QCOMPARE(dialog.exStyle, expected.exStyle);
        QCOMPARE(toQString(dialog.caption), toQString(expected.caption));
        // The font is optional in the parsed script, and this line relies on every dialog of the
        // real script having a FONT statement.
        QCOMPARE(toQString(dialog.fontFace), toQString(expected.font->face));
        QCOMPARE(dialog.fontPointSize, expected.font->pointSize);
        QCOMPARE(dialog.controls.size(), expected.controls.size());
        for (std::size_t c = 0; c < expected.controls.size(); ++c) {
            const platform::ControlTemplate& control = dialog.controls[c];
            QCOMPARE(control.kind, expected.controls[c].kind);
            QCOMPARE(toQString(control.text), toQString(expected.controls[c].text));
            QCOMPARE(control.id, expected.controls[c].id);
            QCOMPARE(QRect(control.x, control.y, control.cx, control.cy), toQRect(expected.controls[c].rect));
            QCOMPARE(control.style, expected.controls[c].style);
            QCOMPARE(control.exStyle, expected.controls[c].exStyle);
            QCOMPARE(control.iconId, expected.controls[c].iconId);
        }
    }

    QCOMPARE(bundle.strings.size(), script.strings.size());
    QCOMPARE(bundle.strings[0].id, script.strings[0].id);
    QCOMPARE(toQString(bundle.strings[0].text), toQString(script.strings[0].text));

    QVERIFY(bundle.version);
    // The bundle holds a built-in array and the parsed script a std::array; to_array makes a copy
    // of the same type, so that all four parts are compared at once.
    QCOMPARE(std::to_array(bundle.version->fileVersion), script.version->fileVersion);
    QCOMPARE(std::to_array(bundle.version->productVersion), script.version->productVersion);
    QCOMPARE(bundle.version->language, script.version->language);
    QCOMPARE(bundle.version->codePage, script.version->codePage);
    QCOMPARE(bundle.version->strings.size(), script.version->strings.size());
    for (std::size_t s = 0; s < script.version->strings.size(); ++s) {
        QCOMPARE(toQString(bundle.version->strings[s].key), toQString(script.version->strings[s].key));
        QCOMPARE(toQString(bundle.version->strings[s].value), toQString(script.version->strings[s].value));
    }

    // The files as they are on disk, the 2.2 MB pictures each in one literal included.
    QCOMPARE(bundle.files.size(), script.files.size());
    for (std::size_t f = 0; f < script.files.size(); ++f) {
        const rc2cpp::FileEntry& expected = script.files[f];
        QCOMPARE(bundle.files[f].kind, expected.kind);
        QCOMPARE(bundle.files[f].id, expected.id);
        QCOMPARE(toBytes(bundle.files[f].data), fileOnDisk(expected.path));
        // The bundle marks a missing variant by empty data, the parsed script by an optional
        // without a value. This compares just whether there is one; the contents follow below.
        QCOMPARE(bundle.files[f].data2x.empty(), !expected.data2x);
    }
    for (const auto& [id, dense] : {std::pair{IDB_BACKGROUND, "background@2x.bmp"}, std::pair{IDB_FLASH_GROUND, "flash_ground@2x.bmp"}}) {
        const auto& picture = *std::ranges::find(bundle.files, id, &platform::FileResource::id);
        // The denser pictures are never named in the script, as the translator finds them by their
        // file names. The names are written out here, so taking the wrong neighbour for a variant
        // would show.
        QCOMPARE(toBytes(picture.data2x), fileOnDisk(kRealScript.parent_path() / dense));
    }
}

// The tests compare plain data and need no event loop or window, so this main creates no
// application object. The included .moc holds the meta-object code of the class, which is defined
// in this source file, and therefore has to come after it.
QTEST_APPLESS_MAIN(TestRcTranslator)
#include "test_rc_translator.moc"
