/*
 * Implements the string-list templates. TStringsT builds every list operation (name=value access,
 * the text and delimited forms, loading and saving, Move, Exchange) on a few virtual primitives:
 * Get, GetCount, Insert, Delete, GetObject and PutObject. TStringListT keeps the lines and their
 * objects in a QList, overrides those primitives, and adds sorting, binary search and duplicate
 * handling. Bulk operations run inside Updating, which counts nested BeginUpdate and EndUpdate
 * calls. TStringListT fires OnChanging and OnChange only while that count is zero, and fires them
 * once around the outermost bracket through SetUpdateState.
 */
#pragma once

// Member definitions of the string-list templates. Only the units that
// instantiate a family include this file.

#include "core/delphi/Exceptions.h"
#include "core/delphi/Stream.h"
#include "core/delphi/StringsFile.h"
#include "core/delphi/StringsT.h"

namespace delphi {

// ---- TStringsT ------------------------------------------------------------

// Lists are made by the thousand; they share one line break rather than building one each.
template <class Traits> const typename Traits::String& DefaultLineBreak()
{
    // Built on the first call and reused by every later call.
    static const typename Traits::String lineBreak =
        typename Traits::String() + Traits::Latin1('\r') + Traits::Latin1('\n');
    return lineBreak;
}

// The defaults are assigned directly rather than through the setters, so FDefined starts empty and
// Assign can tell these defaults apart from settings that were given explicitly.
template <class Traits>
TStringsT<Traits>::TStringsT()
    : FDelimiter(Traits::Latin1(',')), FQuoteChar(Traits::Latin1('"')),
      FNameValueSeparator(Traits::Latin1('=')), FLineBreak(DefaultLineBreak<Traits>())
{}

template <class Traits> void TStringsT<Traits>::Error(const QString& Message)
{
    // Every list error raises EStringListError; being noreturn, Error needs no return value from
    // its callers.
    throw EStringListError(Message);
}

template <class Traits> void TStringsT<Traits>::IndexError(int Index)
{
    // The message carries the bad index, e.g. "List index out of bounds (5)".
    Error(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

template <class Traits> void TStringsT<Traits>::CheckIndex(int Index) const
{
    // Valid indices are 0..Count-1, so on an empty list every index fails. The count comes through
    // the virtual GetCount.
    if (Index < 0 || Index >= GetCount())
        IndexError(Index);
}

template <class Traits> void* TStringsT<Traits>::GetObject(int) const
{
    // Without storage for objects, every line reads as having none.
    return nullptr;
}

template <class Traits> void TStringsT<Traits>::Put(int Index, const String& S)
{
    // The object is read first so that it survives the Delete and comes back with the new text.
    void* object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

// Lists without object storage drop the object.
template <class Traits> void TStringsT<Traits>::PutObject(int, void*) {}

template <class Traits> void TStringsT<Traits>::InsertObject(int Index, const String& S, void* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

template <class Traits> int TStringsT<Traits>::Add(const String& S)
{
    // The new line's index is the count taken before the insert.
    const int index = GetCount();
    Insert(index, S);
    return index;
}

template <class Traits> int TStringsT<Traits>::AddObject(const String& S, void* AObject)
{
    const int index = Add(S);
    PutObject(index, AObject);
    return index;
}

template <class Traits> void TStringsT<Traits>::AddStrings(const TStringsT& Strings)
{
    // A single update bracket makes the listeners see one change pair instead of one pair per
    // line. Only the object pointers are copied.
    Updating([&] {
        for (int i = 0; i < Strings.GetCount(); ++i)
            AddObject(Strings.Get(i), Strings.GetObject(i));
    });
}

template <class Traits> void TStringsT<Traits>::Exchange(int Index1, int Index2)
{
    Updating([&] {
        const String string1 = Get(Index1);
        void* object1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, string1);
        PutObject(Index2, object1);
    });
}

// Both indices are checked before the line is taken out, so a bad target
// index cannot lose the line.
template <class Traits> void TStringsT<Traits>::Move(int CurIndex, int NewIndex)
{
    // Equal indices return before any check, even when the index is out of range.
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    Updating([&] {
        const String line = Get(CurIndex);
        void* object = GetObject(CurIndex);
        // The object is taken off the line before the Delete and given back to the line at its new
        // place.
        PutObject(CurIndex, nullptr);
        Delete(CurIndex);
        // NewIndex counts after the removal: moving 0 to 2 in [a,b,c] deletes to [b,c] and inserts
        // at 2, giving [b,c,a].
        InsertObject(NewIndex, line, object);
    });
}

template <class Traits> int TStringsT<Traits>::IndexOf(const String& S) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // Returns the first line that CompareStrings finds equal; here the comparison ignores case
        // unless a subclass overrides it.
        if (CompareStrings(Get(i), S) == 0)
            return i;
    }
    return -1;
}

template <class Traits> int TStringsT<Traits>::IndexOfName(const String& Name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const String line = Get(i);
        // The name is the text before the first separator, so "a=b=c" has the name "a". A line
        // with no separator never matches, while "=x" matches an empty Name.
        const auto separator = line.indexOf(FNameValueSeparator);
        if (separator >= 0 && CompareStrings(line.left(separator), Name) == 0)
            return i;
    }
    return -1;
}

template <class Traits> int TStringsT<Traits>::IndexOfObject(void* AObject) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetObject(i) == AObject)
            return i;
    }
    return -1;
}

template <class Traits> int TStringsT<Traits>::CompareStrings(const String& S1, const String& S2) const
{
    // The base comparison always ignores case; TStringListT overrides it to follow CaseSensitive.
    return Traits::Compare(S1, S2, false);
}

template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::Names(int Index) const
{
    const String line = Get(Index);
    const auto separator = line.indexOf(FNameValueSeparator);
    // "key=value" gives "key"; a line without a separator gives an empty name.
    return separator >= 0 ? line.left(separator) : String();
}

template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::Values(const String& Name) const
{
    const int index = IndexOfName(Name);
    return index >= 0 ? ValueFromIndex(index) : String();
}

template <class Traits> void TStringsT<Traits>::SetValues(const String& Name, const String& Value)
{
    int index = IndexOfName(Name);
    // An empty value removes the pair, so a name can't be stored with an empty value this way.
    if (Value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    // A new name gets an empty line at the end, which Put then fills.
    if (index < 0)
        index = Add(String());
    // Name "k" and Value "v" with the default separator give "k=v".
    Put(index, Name + FNameValueSeparator + Value);
}

// A line without a separator has no value (rather than losing its first character).
template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::ValueFromIndex(int Index) const
{
    if (Index < 0)
        return String();
    const String line = Get(Index);
    const auto separator = line.indexOf(FNameValueSeparator);
    // Everything after the first separator is the value: "a=b=c" gives "b=c".
    return separator >= 0 ? line.mid(separator + 1) : String();
}

template <class Traits> void TStringsT<Traits>::SetValueFromIndex(int Index, const String& Value)
{
    // As in SetValues, an empty value deletes the line; a negative Index with an empty value does
    // nothing.
    if (Value.isEmpty()) {
        if (Index >= 0)
            Delete(Index);
        return;
    }
    if (Index < 0)
        Index = Add(String());
    // A line without a separator has an empty name, so setting "v" on "abc" turns it into "=v".
    Put(Index, Names(Index) + FNameValueSeparator + Value);
}

template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::GetTextStr() const
{
    // Every line, the last one included, is followed by FLineBreak: ["a","b"] gives "a\r\nb\r\n",
    // and an empty list gives empty text.
    String text;
    for (int i = 0; i < GetCount(); ++i)
        text += Get(i) + FLineBreak;
    return text;
}

template <class Traits> void TStringsT<Traits>::SetTextStr(const String& Value)
{
    Updating([&] {
        Clear();
        // With the CR LF default, lone CR, lone LF and NUL also end lines; any other line break is
        // matched literally.
        if (FLineBreak == String() + Traits::Latin1('\r') + Traits::Latin1('\n'))
            SplitAtDefaultBreaks(Value);
        else
            SplitAtLineBreak(Value);
    });
}

// A line ends at NUL, CR, LF or CR LF; the text after a NUL is kept.
template <class Traits> void TStringsT<Traits>::SplitAtDefaultBreaks(const String& Value)
{
    const int length = int(Value.size());
    int pos = 0;
    while (pos < length) {
        const int start = pos;
        while (pos < length && Traits::Code(Value.at(pos)) != 0 && Traits::Code(Value.at(pos)) != '\r' &&
               Traits::Code(Value.at(pos)) != '\n')
            ++pos;
        Add(Value.mid(start, pos - start));
        // A NUL ends the line and is skipped alone, so "a\0\nb" gives "a", "" and "b".
        if (pos < length && Traits::Code(Value.at(pos)) == 0) {
            ++pos;
            continue;
        }
        // CR followed by LF counts as one break; "\n\r" counts as two. A break at the very end
        // adds no empty last line, because the loop stops at the end of the text.
        if (pos < length && Traits::Code(Value.at(pos)) == '\r')
            ++pos;
        if (pos < length && Traits::Code(Value.at(pos)) == '\n')
            ++pos;
    }
}

template <class Traits> void TStringsT<Traits>::SplitAtLineBreak(const String& Value)
{
    const int length = int(Value.size());
    const int breakLength = int(FLineBreak.size());
    int pos = 0;
    while (pos < length) {
        // An empty line break finds nothing, so the whole text becomes one line.
        int next = breakLength > 0 ? int(Value.indexOf(FLineBreak, pos)) : -1;
        if (next < 0)
            next = length;
        Add(Value.mid(pos, next - pos));
        // Text ending in the break adds no empty last line: with "|", "a|b|" gives "a" and "b".
        pos = next < length ? next + breakLength : length;
    }
}

template <class Traits> bool TStringsT<Traits>::NeedsQuotes(const String& S, Char Delimiter, Char Quote) const
{
    for (const Char c : S) {
        // Without StrictDelimiter, any blank (codes 1..32, space included) also forces quotes. An
        // empty line needs none, because the loop never runs.
        if (Traits::Code(c) == 0 || c == Quote || c == Delimiter)
            return true;
        if (!FStrictDelimiter && IsBlank(c))
            return true;
    }
    return false;
}

template <class Traits>
typename TStringsT<Traits>::String TStringsT<Traits>::QuotedString(const String& S, Char Quote)
{
    String quoted;
    quoted += Quote;
    for (const Char c : S) {
        // Each quote character is doubled: a"b becomes "a""b".
        quoted += c;
        if (c == Quote)
            quoted += c;
    }
    quoted += Quote;
    return quoted;
}

template <class Traits>
typename TStringsT<Traits>::String TStringsT<Traits>::JoinDelimited(Char Delimiter, Char Quote) const
{
    const int count = GetCount();
    // A lone empty line is written as two quote characters, because empty text reads back as an
    // empty list.
    if (count == 1 && Get(0).isEmpty())
        return String() + Quote + Quote;
    String text;
    for (int i = 0; i < count; ++i) {
        // Empty lines among several are written as nothing: ["a","","b"] gives "a,,b".
        if (i > 0)
            text += Delimiter;
        const String line = Get(i);
        text += NeedsQuotes(line, Delimiter, Quote) ? QuotedString(line, Quote) : line;
    }
    return text;
}

template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::DelimitedText() const
{
    return JoinDelimited(FDelimiter, FQuoteChar);
}

// Reads from the opening quote character to the closing one, doubled quote
// characters made single; an unclosed item runs to the end of the text.
template <class Traits>
typename TStringsT<Traits>::String TStringsT<Traits>::ExtractQuoted(const String& Value, int& Pos) const
{
    const int length = int(Value.size());
    String item;
    // Skips the opening quote; on return, Pos stands just past the closing quote.
    ++Pos;
    while (Pos < length) {
        const Char c = Value.at(Pos++);
        if (c != FQuoteChar) {
            item += c;
            continue;
        }
        // A quote character followed by another is one literal quote; any other quote closes the
        // item.
        if (Pos >= length || Value.at(Pos) != FQuoteChar)
            break;
        item += c;
        ++Pos;
    }
    return item;
}

template <class Traits> int TStringsT<Traits>::SkipBlanks(const String& Value, int Pos) const
{
    // With StrictDelimiter, blanks are data and are kept.
    if (FStrictDelimiter)
        return Pos;
    while (Pos < int(Value.size()) && IsBlank(Value.at(Pos)))
        ++Pos;
    return Pos;
}

template <class Traits> void TStringsT<Traits>::SetDelimitedText(const String& Value)
{
    Updating([&] {
        Clear();
        const int length = int(Value.size());
        int pos = SkipBlanks(Value, 0);
        while (pos < length) {
            // Text after a closing quote starts the next item even without a delimiter: "\"a\"b"
            // gives "a" and "b".
            if (Value.at(pos) == FQuoteChar) {
                Add(ExtractQuoted(Value, pos));
            } else {
                const int start = pos;
                // Without StrictDelimiter, an unquoted item also ends at a blank: "a b,c" gives
                // "a", "b" and "c".
                while (pos < length && Value.at(pos) != FDelimiter &&
                       (FStrictDelimiter || !IsBlank(Value.at(pos))))
                    ++pos;
                Add(Value.mid(start, pos - start));
            }
            pos = SkipBlanks(Value, pos);
            // Consecutive delimiters give empty items ("a,,b" gives "a", "" and "b"); a delimiter
            // at the very end adds a final empty item ("a," gives "a" and "").
            if (pos < length && Value.at(pos) == FDelimiter) {
                if (pos + 1 == length)
                    Add(String());
                pos = SkipBlanks(Value, pos + 1);
            }
        }
    });
}

// Reading leaves the list's own delimiter and quote character as they are.
template <class Traits> typename TStringsT<Traits>::String TStringsT<Traits>::CommaText() const
{
    return JoinDelimited(Traits::Latin1(','), Traits::Latin1('"'));
}

template <class Traits> void TStringsT<Traits>::SetCommaText(const String& Value)
{
    // Setting comma text changes the list's own delimiter and quote character for good and marks
    // them as defined.
    SetDelimiter(Traits::Latin1(','));
    SetQuoteChar(Traits::Latin1('"'));
    SetDelimitedText(Value);
}

template <class Traits> void TStringsT<Traits>::SetDelimiter(Char Value)
{
    FDelimiter = Value;
    // Each setter records its setting in FDefined, which Assign copies along with the settings.
    FDefined |= sdDelimiter;
}

template <class Traits> void TStringsT<Traits>::SetQuoteChar(Char Value)
{
    FQuoteChar = Value;
    FDefined |= sdQuoteChar;
}

template <class Traits> void TStringsT<Traits>::SetNameValueSeparator(Char Value)
{
    FNameValueSeparator = Value;
    FDefined |= sdNameValueSeparator;
}

template <class Traits> void TStringsT<Traits>::SetLineBreak(const String& Value)
{
    FLineBreak = Value;
    FDefined |= sdLineBreak;
}

template <class Traits> void TStringsT<Traits>::SetStrictDelimiter(bool Value)
{
    FStrictDelimiter = Value;
    FDefined |= sdStrictDelimiter;
}

template <class Traits> void TStringsT<Traits>::BeginUpdate()
{
    // Only the outermost BeginUpdate calls SetUpdateState(true); the call comes while the count is
    // still zero.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

template <class Traits> void TStringsT<Traits>::EndUpdate()
{
    // The outermost EndUpdate calls SetUpdateState(false), once the count is back to zero.
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

// The base list has no update state to keep.
template <class Traits> void TStringsT<Traits>::SetUpdateState(bool) {}

template <class Traits> bool TStringsT<Traits>::Equals(const TStringsT& Strings) const
{
    // Lines are compared exactly, case included; objects and settings are ignored.
    if (GetCount() != Strings.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (Get(i) != Strings.Get(i))
            return false;
    }
    return true;
}

template <class Traits>
typename TStringsT<Traits>::String TStringsT<Traits>::DecodeText(const QByteArray& Bytes)
{
    return Traits::Decode(Bytes);
}

template <class Traits> QByteArray TStringsT<Traits>::EncodeText(const String& Text) const
{
    return Traits::Encode(Text);
}

template <class Traits> void TStringsT<Traits>::LoadFromStream(TStream& Stream)
{
    // The content replaces the list through SetTextStr, so it is split by the current LineBreak.
    SetTextStr(DecodeText(Stream.ReadAll()));
}

template <class Traits> void TStringsT<Traits>::SaveToStream(TStream& Stream) const
{
    // Writes Text, in which every line ends with the line break.
    Stream.WriteBuffer(EncodeText(GetTextStr()));
}

template <class Traits> void TStringsT<Traits>::LoadFromFile(const QString& FileName)
{
    // The file is read before the list is cleared, so a failed read leaves the list as it was.
    SetTextStr(DecodeText(ReadStringsFile(FileName)));
}

template <class Traits> void TStringsT<Traits>::SaveToFile(const QString& FileName) const
{
    WriteStringsFile(FileName, EncodeText(GetTextStr()));
}

template <class Traits> void TStringsT<Traits>::Assign(const TPersistent& Source)
{
    // Sources that are not string lists go to TPersistent::Assign.
    const auto* strings = dynamic_cast<const TStringsT*>(&Source);
    if (!strings) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a list to itself would clear it.
    if (strings == this)
        return;
    // Only the TStringsT settings are copied. A TStringListT keeps its own Sorted, Duplicates and
    // CaseSensitive, so a sorted target places the copied lines by its own rules.
    Updating([&] {
        Clear();
        FDefined = strings->FDefined;
        FNameValueSeparator = strings->FNameValueSeparator;
        FQuoteChar = strings->FQuoteChar;
        FDelimiter = strings->FDelimiter;
        FLineBreak = strings->FLineBreak;
        FStrictDelimiter = strings->FStrictDelimiter;
        AddStrings(*strings);
    });
}

// ---- TStringListT ---------------------------------------------------------

template <class Traits, class Base>
typename TStringListT<Traits, Base>::String TStringListT<Traits, Base>::Get(int Index) const
{
    CheckItemIndex(Index);
    // A bad index raises before FList is read.
    return FList.at(Index).FString;
}

template <class Traits, class Base> void* TStringListT<Traits, Base>::GetObject(int Index) const
{
    CheckItemIndex(Index);
    return FList.at(Index).FObject;
}

// The reads check against the storage itself: the count through the virtual call costs more
// than the read of a line.
template <class Traits, class Base> void TStringListT<Traits, Base>::CheckItemIndex(int Index) const
{
    if (Index < 0 || Index >= FList.size())
        this->IndexError(Index);
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Put(int Index, const String& S)
{
    // Replacing the text could break the order that Find relies on.
    if (FSorted)
        this->Error(QStringLiteral("Operation not allowed on sorted list"));
    this->CheckIndex(Index);
    // Each change to storage is bracketed by Changing and Changed; both stay silent during an
    // update.
    Changing();
    FList[Index].FString = S;
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::PutObject(int Index, void* AObject)
{
    // Objects may change on a sorted list, since the order depends only on the text.
    this->CheckIndex(Index);
    Changing();
    FList[Index].FObject = AObject;
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Clear()
{
    // Clearing an empty list fires no events.
    if (FList.isEmpty())
        return;
    Changing();
    FList.clear();
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Delete(int Index)
{
    this->CheckIndex(Index);
    Changing();
    FList.removeAt(Index);
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Insert(int Index, const String& S)
{
    InsertObject(Index, S, nullptr);
}

template <class Traits, class Base>
void TStringListT<Traits, Base>::InsertObject(int Index, const String& S, void* AObject)
{
    if (FSorted)
        this->Error(QStringLiteral("Operation not allowed on sorted list"));
    // Index may equal the count, which appends.
    if (Index < 0 || Index > GetCount())
        this->IndexError(Index);
    InsertItem(Index, S, AObject);
}

template <class Traits, class Base> int TStringListT<Traits, Base>::AddObject(const String& S, void* AObject)
{
    int index = GetCount();
    // On a sorted list, Find sets index to the match or to the insertion point; an unsorted list
    // always appends at the count.
    if (FSorted && Find(S, index)) {
        // dupIgnore returns the existing line's index without adding; dupError raises; dupAccept
        // inserts before the equal lines.
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            this->Error(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, S, AObject);
    return index;
}

template <class Traits, class Base>
void TStringListT<Traits, Base>::InsertItem(int Index, const String& S, void* AObject)
{
    Changing();
    // Most lines are added at the end, where the list has room without moving any.
    if (Index == FList.size())
        FList.append(TStringItem{S, AObject});
    else
        FList.insert(Index, TStringItem{S, AObject});
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Exchange(int Index1, int Index2)
{
    this->CheckIndex(Index1);
    this->CheckIndex(Index2);
    Changing();
    // ExchangeItems swaps without checks or events; QuickSort uses it for the same reason.
    ExchangeItems(Index1, Index2);
    Changed();
}

template <class Traits, class Base> void TStringListT<Traits, Base>::ExchangeItems(int Index1, int Index2)
{
    FList.swapItemsAt(Index1, Index2);
}

// Refused up front on a sorted list: taking the line out first would lose it.
template <class Traits, class Base> void TStringListT<Traits, Base>::Move(int CurIndex, int NewIndex)
{
    if (FSorted && CurIndex != NewIndex)
        this->Error(QStringLiteral("Operation not allowed on sorted list"));
    // Base::Move works through this class's Delete and InsertObject.
    Base::Move(CurIndex, NewIndex);
}

template <class Traits, class Base> int TStringListT<Traits, Base>::IndexOf(const String& S) const
{
    if (!FSorted)
        return Base::IndexOf(S);
    int index = -1;
    // A sorted list uses binary search, ordered by the current CaseSensitive.
    return Find(S, index) ? index : -1;
}

template <class Traits, class Base>
int TStringListT<Traits, Base>::CompareStrings(const String& S1, const String& S2) const
{
    // CaseSensitive governs IndexOf, IndexOfName, Find and Sort alike.
    return Traits::Compare(S1, S2, FCaseSensitive);
}

// An equal item sends the search on into the lower half, so the first of
// equal items is found; a new duplicate therefore goes before its equals.
template <class Traits, class Base> bool TStringListT<Traits, Base>::Find(const String& S, int& Index) const
{
    bool found = false;
    int low = 0;
    int high = GetCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        // With dupAccept, ["a","b","b","c"] searched for "b" finds the equal item at 1, then "a"
        // moves low to 1, so Index is 1. A missing "bb" in ["a","b","c"] gives Index 2.
        const int comparison = CompareStrings(FList.at(middle).FString, S);
        if (comparison < 0) {
            low = middle + 1;
            continue;
        }
        high = middle - 1;
        if (comparison == 0) {
            found = true;
            // Setting low to middle ends the loop at once, leaving Index on the equal item just
            // met.
            if (FDuplicates != dupAccept)
                low = middle;
        }
    }
    Index = low;
    return found;
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Sort()
{
    // Sorts by the lines' text under the list's own comparison.
    SortBy([this](int index1, int index2) {
        return CompareStrings(FList.at(index1).FString, FList.at(index2).FString);
    });
}

template <class Traits, class Base>
void TStringListT<Traits, Base>::CustomSort(const TStringListSortCompare& Compare)
{
    // The comparison gets the list and two indices and reads the lines itself.
    SortBy([this, &Compare](int index1, int index2) { return Compare(*this, index1, index2); });
}

template <class Traits, class Base>
template <class Compare>
void TStringListT<Traits, Base>::SortBy(const Compare& ACompare)
{
    // A list already marked Sorted is not sorted again, so CustomSort on it does nothing. Fewer
    // than two lines fire no events.
    if (FSorted || GetCount() < 2)
        return;
    Changing();
    // Changing and Changed fire even when the lines are already in order.
    if (!IsStrictlyAscending(ACompare))
        QuickSort(0, GetCount() - 1, ACompare);
    Changed();
}

// Lines in strictly ascending order are what the quick sort would give; with equal lines it
// may swap them, so those are sorted.
template <class Traits, class Base>
template <class Compare>
bool TStringListT<Traits, Base>::IsStrictlyAscending(const Compare& ACompare) const
{
    for (int index = 1; index < GetCount(); ++index) {
        if (ACompare(index - 1, index) >= 0)
            return false;
    }
    return true;
}

template <class Traits, class Base>
template <class Compare>
void TStringListT<Traits, Base>::QuickSort(int L, int R, const Compare& ACompare)
{
    int i = 0;
    do {
        i = L;
        int j = R;
        // The pivot is held as an index, so it must follow its line whenever a swap moves it.
        int pivot = (L + R) / 2;
        do {
            while (ACompare(i, pivot) < 0)
                ++i;
            while (ACompare(j, pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    ExchangeItems(i, j);
                // When the pivot's line is swapped, the pivot index moves to the line's new
                // position.
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion; the right part by the outer loop, with L moved to
        // i.
        if (L < j)
            QuickSort(L, j, ACompare);
        L = i;
    } while (i < R);
}

template <class Traits, class Base> void TStringListT<Traits, Base>::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // Sorting comes before the flag is set, because SortBy returns early on a list already marked
    // Sorted.
    if (Value)
        Sort();
    FSorted = Value;
}

template <class Traits, class Base> void TStringListT<Traits, Base>::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    if (!FSorted)
        return;
    // Clearing the flag first lets SetSorted sort again under the new comparison.
    FSorted = false;
    SetSorted(true);
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Changed()
{
    // Sender is this list; nothing fires while an update is open.
    if (this->UpdateCount() == 0 && FOnChange)
        FOnChange(this);
}

template <class Traits, class Base> void TStringListT<Traits, Base>::Changing()
{
    if (this->UpdateCount() == 0 && FOnChanging)
        FOnChanging(this);
}

template <class Traits, class Base> void TStringListT<Traits, Base>::SetUpdateState(bool Updating)
{
    // BeginUpdate calls this before raising the count and EndUpdate after lowering it, so the
    // count is zero here. One OnChanging and one OnChange wrap the whole bracket.
    if (Updating)
        Changing();
    else
        Changed();
}

} // namespace delphi
