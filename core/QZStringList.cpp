/*
 * Bridges the program's Unicode string list and the 8-bit TAnsiStrings lists, converting lines and
 * the line break through the ANSI code page. AssignStrings picks the route by the runtime types of
 * both sides: a same-family pair uses the target's own Assign, a cross-family pair is rebuilt by
 * one of the two converters, and any other pair raises. TQZStringList::AssignTo appends without
 * the clear and separator copy that the converters do.
 */
#include "core/QZStringList.h"

#include "core/BRKAnsiStrings.h"
#include "core/delphi/Exceptions.h"
#include "platform/codepage/CodePage.h"

namespace {

QByteArray ToAnsi(const QString& text)
{
    return platform::codepage::fromUnicode(text, platform::codepage::ansiCodePage());
}

QString FromAnsi(const QByteArray& text)
{
    return platform::codepage::toUnicode(text, platform::codepage::ansiCodePage());
}

// A separator must stay one character; one that does not convert to a single byte becomes "?".
char ToAnsiChar(QChar c)
{
    const QByteArray bytes = ToAnsi(QString(c));
    return bytes.size() == 1 ? bytes.at(0) : '?';
}

// The byte is read as a Latin-1 code point, not through the ANSI code page that FromAnsi uses for
// lines and the line break.
QChar FromAnsiChar(char c)
{
    return QChar::fromLatin1(c);
}

// Runs inside Dest's Updating call; Dest is cleared first, so it ends as a copy of Source rather
// than an extension of it.
void UnicodeToAnsi(const delphi::TStrings& Source, TAnsiStrings& Dest)
{
    Dest.Updating([&] {
        Dest.Clear();
        Dest.SetNameValueSeparator(ToAnsiChar(Source.NameValueSeparator()));
        Dest.SetQuoteChar(ToAnsiChar(Source.QuoteChar()));
        Dest.SetDelimiter(ToAnsiChar(Source.Delimiter()));
        Dest.SetLineBreak(ToAnsi(Source.LineBreak()));
        // Each converted line keeps the object Source holds at the same index.
        for (int i = 0; i < Source.Count(); ++i)
            Dest.AddObject(ToAnsi(Source.Get(i)), Source.GetObject(i));
    });
}

void AnsiToUnicode(const TAnsiStrings& Source, delphi::TStrings& Dest)
{
    Dest.Updating([&] {
        Dest.Clear();
        Dest.SetNameValueSeparator(FromAnsiChar(Source.NameValueSeparator()));
        Dest.SetQuoteChar(FromAnsiChar(Source.QuoteChar()));
        Dest.SetDelimiter(FromAnsiChar(Source.Delimiter()));
        Dest.SetLineBreak(FromAnsi(Source.LineBreak()));
        for (int i = 0; i < Source.Count(); ++i)
            Dest.AddObject(FromAnsi(Source.Get(i)), Source.GetObject(i));
    });
}

} // namespace

// The caller owns the returned list; a duplicate line is dropped when added.
std::unique_ptr<TQZStringList> TQZStringList::CreateSorted()
{
    auto list = std::make_unique<TQZStringList>();
    list->SetSorted(true);
    list->SetDuplicates(delphi::dupIgnore);
    return list;
}

void TQZStringList::AssignTo(delphi::TPersistent& Dest) const
{
    // A TQZStringList target is checked first, so Unicode goes to Unicode with no code-page round
    // trip.
    if (auto* list = dynamic_cast<TQZStringList*>(&Dest)) {
        list->Assign(*this);
        return;
    }
    auto* ansiStrings = dynamic_cast<TAnsiStrings*>(&Dest);
    if (!ansiStrings) {
        // Neither family matched, so the base class decides what happens to Dest.
        delphi::TStringList::AssignTo(Dest);
        return;
    }
    ansiStrings->Updating([&] {
        for (int i = 0; i < Count(); ++i)
            ansiStrings->AddObject(ToAnsi(Get(i)), GetObject(i));
    });
}

void AssignStrings(const delphi::TPersistent& Source, delphi::TPersistent& Dest)
{
    const auto* unicodeSource = dynamic_cast<const delphi::TStrings*>(&Source);
    const auto* ansiSource = dynamic_cast<const TAnsiStrings*>(&Source);
    auto* unicodeDest = dynamic_cast<delphi::TStrings*>(&Dest);
    auto* ansiDest = dynamic_cast<TAnsiStrings*>(&Dest);
    // A list assigned to one of its own family goes through Dest.Assign without any conversion.
    if ((unicodeSource && unicodeDest) || (ansiSource && ansiDest)) {
        Dest.Assign(Source);
        return;
    }
    if (unicodeSource && ansiDest) {
        UnicodeToAnsi(*unicodeSource, *ansiDest);
        return;
    }
    if (ansiSource && unicodeDest) {
        AnsiToUnicode(*ansiSource, *unicodeDest);
        return;
    }
    // Reached when either side is not a string list of either family; the message names both
    // classes.
    throw EQZException(
        QStringLiteral("Cannot assign \"%1\" to \"%2\"").arg(Source.ClassName(), Dest.ClassName()));
}
