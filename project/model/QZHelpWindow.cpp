/*
 * Keeps a help window's settings as "name=value" lines in a TAnsiStringList, where an integer
 * index picks the fixed name from kStoredNames. Typed accessors turn the raw bytes into text
 * through the code page conversion, into integers or into "1"/"0" booleans, and an empty value
 * removes the line.
 */
#include "project/model/QZHelpWindow.h"

#include "platform/codepage/CodePage.h"

#include <array>

namespace {

// Stored names by property index; "HLPKeepontop" is spelled so in existing files.
constexpr std::array<const char*, 23> kStoredNames = {
    "Caption",         "HeaderColor",     "TextColor",        "Left",         "Top",
    "Width",           "Height",          "HLPAutosize",      "HLPMaximize",  "HLPKeepontop",
    "HLPAbsolute",     "HLPButtons",      "CHMHasNavigation", "CHMHasSearch", "CHMHasFavorite",
    "CHMSaveRegistry", "CHMButtons",      "CHMNavPanelWidth", "CHMHomeLink",  "CHMJump1Caption",
    "CHMJump1Link",    "CHMJump2Caption", "CHMJump2Link"};

} // namespace

TQZHelpWindow::TQZHelpWindow(const QByteArray& AData)
{
    FItems.SetText(AData);
}

QByteArray TQZHelpWindow::GetData() const
{
    return FItems.Text();
}

QByteArray TQZHelpWindow::Value(int Index) const
{
    // Index must lie in 0..22, the range of kStoredNames.
    return FItems.Values(QByteArray(kStoredNames[size_t(Index)]));
}

void TQZHelpWindow::SetValue(int Index, const QByteArray& Value)
{
    const QByteArray name(kStoredNames[size_t(Index)]);
    // A line already present is overwritten in place, keeping its position; a new one is appended
    // at the end.
    const int line = FItems.IndexOfName(name);
    if (Value.isEmpty()) {
        if (line >= 0)
            FItems.Delete(line);
        return;
    }
    if (line >= 0)
        FItems.Put(line, name + '=' + Value);
    else
        FItems.Add(name + '=' + Value);
}

QString TQZHelpWindow::GetText(int Index) const
{
    return platform::codepage::toUnicode(Value(Index), 0);
}

void TQZHelpWindow::SetText(int Index, const QString& Value)
{
    SetValue(Index, platform::codepage::fromUnicode(Value, 0));
}

int TQZHelpWindow::GetInteger(int Index) const
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " gives 12, while "12px" or an absent line gives 0.
    const int value = Value(Index).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TQZHelpWindow::SetInteger(int Index, int Value)
{
    SetValue(Index, QByteArray::number(Value));
}

bool TQZHelpWindow::GetBoolean(int Index) const
{
    // Any value other than "1", absent included, reads as false.
    return Value(Index) == "1";
}

void TQZHelpWindow::SetBoolean(int Index, bool Value)
{
    // False is stored as "0", not deleted, because only an empty value removes a line.
    SetValue(Index, Value ? "1" : "0");
}
