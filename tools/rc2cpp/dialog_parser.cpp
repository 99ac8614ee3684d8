/*
 * Reads one dialog from the token cursor into a Dialog: its rectangle, then the option statements
 * up to BEGIN, then the controls inside the block. Control statements are table-driven: the
 * keyword selects a row, which gives the control's kind, the form of its first argument and its
 * default style. Parsing consumes tokens strictly in order, and the code relies on the cursor's
 * fail() not returning.
 */
#include "dialog_parser.h"

#include "expressions.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace rc2cpp {

namespace {

using platform::ControlKind;

constexpr DWORD kControlBase = WS_CHILD | WS_VISIBLE;

// The resource compiler's defaults when a dialog has no STYLE statement.
constexpr DWORD kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;

// What stands before the control's id: a quoted text, nothing at all, or the id of an icon.
enum class FirstArgument { Text,
                           None,
                           IconId };

struct ControlStatement {
    std::string_view keyword;
    ControlKind kind;
    FirstArgument first;
    DWORD defaults;  // before WS_CHILD | WS_VISIBLE
};

// A new control with one of these argument forms needs only a row here; a different argument order
// needs a change in parseControlStatement().
constexpr ControlStatement kControlStatements[] = {
    {"CTEXT", ControlKind::Static, FirstArgument::Text, SS_CENTER | WS_GROUP},
    {"LTEXT", ControlKind::Static, FirstArgument::Text, SS_LEFT | WS_GROUP},
    {"EDITTEXT", ControlKind::Edit, FirstArgument::None, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"PUSHBUTTON", ControlKind::PushButton, FirstArgument::Text, BS_PUSHBUTTON | WS_TABSTOP},
    {"GROUPBOX", ControlKind::GroupBox, FirstArgument::Text, BS_GROUPBOX},
    {"ICON", ControlKind::Icon, FirstArgument::IconId, SS_ICON},
    {"COMBOBOX", ControlKind::ComboBox, FirstArgument::None, CBS_SIMPLE | WS_TABSTOP},
    {"AUTOCHECKBOX", ControlKind::CheckBox, FirstArgument::Text, BS_AUTOCHECKBOX | WS_TABSTOP},
};

Rect parseRect(TokenCursor& cursor)
{
    Rect rect;
    rect.x = parseCoordinate(cursor);
    cursor.expectComma();
    rect.y = parseCoordinate(cursor);
    cursor.expectComma();
    rect.cx = parseCoordinate(cursor);
    cursor.expectComma();
    rect.cy = parseCoordinate(cursor);
    return rect;
}

// text, id, x, y, cx, cy [, style [, exstyle]], with the text left out for EDITTEXT.
Control parseControlStatement(TokenCursor& cursor, const ControlStatement& statement)
{
    Control control;
    control.kind = statement.kind;
    if (statement.first == FirstArgument::Text) {
        control.text = parseText(cursor);
        cursor.expectComma();
    } else if (statement.first == FirstArgument::IconId) {
        control.iconId = parseId(cursor);
        cursor.expectComma();
    }
    control.id = parseId(cursor);
    cursor.expectComma();
    control.rect = parseRect(cursor);
    control.style = kControlBase | statement.defaults;
    if (cursor.takePunctuation(',')) {
        // Styles in the script are added to the defaults and cannot clear them: an EDITTEXT that
        // names only ES_NUMBER still gets its border and tab stop.
        control.style = parseStyle(cursor, control.style);
        if (cursor.takePunctuation(','))
            control.exStyle = parseStyle(cursor);
    }
    cursor.refuseMoreArguments();
    return control;
}

Control parseControl(TokenCursor& cursor)
{
    const auto statement = std::ranges::find_if(kControlStatements, [&](const ControlStatement& s) {
        return cursor.atKeyword(s.keyword);
    });
    // This check must come before the row is used, since the end iterator points at no statement.
    if (statement == std::end(kControlStatements))
        cursor.fail("unknown control statement '" + cursor.peek().text + "'");
    cursor.take();
    return parseControlStatement(cursor, *statement);
}

// FONT pointsize, "face" [, weight [, italic [, charset]]]
DialogFont parseFont(TokenCursor& cursor)
{
    DialogFont font;
    font.pointSize = parseWord(cursor);
    cursor.expectComma();
    font.face = parseText(cursor);
    // The optional arguments are nested because they are positional: italic can only follow a
    // weight, and charset can only follow italic. Whatever is left out keeps DialogFont's own
    // default.
    if (cursor.takePunctuation(',')) {
        font.weight = parseWord(cursor);
        if (cursor.takePunctuation(',')) {
            font.italic = parseNumber(cursor, 0, 1) != 0;
            if (cursor.takePunctuation(','))
                font.charset = static_cast<int>(parseNumber(cursor, 0, 255));
        }
    }
    cursor.refuseMoreArguments();
    return font;
}

// One of the statements between the header and BEGIN.
void parseDialogOption(TokenCursor& cursor, Dialog& dialog, std::optional<DWORD>& style)
{
    cursor.startStatement();
    // Without this check, a script that ends before BEGIN would be reported as having an unknown
    // statement.
    if (cursor.atEnd())
        cursor.fail("expected BEGIN");
    if (cursor.takeKeyword("STYLE"))
        style = parseStyle(cursor);
    else if (cursor.takeKeyword("EXSTYLE"))
        dialog.exStyle = parseStyle(cursor);
    else if (cursor.takeKeyword("CAPTION"))
        dialog.caption = parseText(cursor);
    else if (cursor.takeKeyword("FONT"))
        dialog.font = parseFont(cursor);
    else
        cursor.fail("unknown dialog statement '" + cursor.peek().text + "'");
}

}  // namespace

Dialog parseDialog(TokenCursor& cursor, int id)
{
    Dialog dialog;
    dialog.id = id;
    dialog.rect = parseRect(cursor);
    cursor.refuseMoreArguments();

    // Kept apart from dialog.style so that an explicit STYLE 0 differs from no STYLE at all; only
    // the latter gets the default. If a statement is repeated, the last one wins.
    std::optional<DWORD> style;
    while (!cursor.atKeyword("BEGIN"))
        parseDialogOption(cursor, dialog, style);
    dialog.style = style.value_or(kDefaultDialogStyle);
    // Has to follow the assignment above, which would otherwise overwrite the flag. It applies to
    // explicit and default styles alike.
    if (dialog.font)
        dialog.style |= DS_SETFONT;  // as the resource compiler adds it for a FONT statement

    // Controls are stored in script order.
    cursor.forEachInBlock([&] { dialog.controls.push_back(parseControl(cursor)); });
    return dialog;
}

}  // namespace rc2cpp
