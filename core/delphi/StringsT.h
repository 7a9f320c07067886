#pragma once

#include "core/delphi/Persistent.h"
#include "core/delphi/TryFinally.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

// The string-list logic, written once for the Unicode lists (QString) and the
// 8-bit lists (QByteArray). A traits class supplies the string type, the
// comparison and the conversion of file content:
//   using String; using Char;
//   static Char Latin1(char c);                          characters of the default settings
//   static uint Code(Char c);                            the character's code (1..32 are blanks)
//   static int Compare(const String&, const String&, bool caseSensitive);
//   static String Decode(const QByteArray&); static QByteArray Encode(const String&);

namespace delphi {

class TStream;

enum TDuplicates
{
    dupIgnore,
    dupAccept,
    dupError
};

// The text settings that were given explicitly; Assign copies them with the settings.
enum TStringsDefinedItem
{
    sdDelimiter = 0x01,
    sdQuoteChar = 0x02,
    sdNameValueSeparator = 0x04,
    sdLineBreak = 0x08,
    sdStrictDelimiter = 0x10,
};
Q_DECLARE_FLAGS(TStringsDefined, TStringsDefinedItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStringsDefined)

// The list contract: lines with an untyped, non-owned object each, name=value
// access, the text forms and the update bracket.
template <class Traits> class TStringsT : public TPersistent
{
public:
    using String = typename Traits::String;
    using Char = typename Traits::Char;

    // Range-for over the lines; the list must not change meanwhile.
    class Enumerator
    {
    public:
        Enumerator(const TStringsT* strings, int index) : FStrings(strings), FIndex(index) {}
        String operator*() const { return FStrings->Get(FIndex); }
        Enumerator& operator++()
        {
            ++FIndex;
            return *this;
        }
        bool operator==(const Enumerator& other) const { return FIndex == other.FIndex; }

    private:
        const TStringsT* FStrings;
        int FIndex;
    };

    TStringsT();

    virtual String Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual void* GetObject(int Index) const;
    virtual void Put(int Index, const String& S);
    virtual void PutObject(int Index, void* AObject);
    virtual void Clear() = 0;
    virtual void Delete(int Index) = 0;
    virtual void Insert(int Index, const String& S) = 0;
    virtual void InsertObject(int Index, const String& S, void* AObject);
    virtual int Add(const String& S);
    virtual int AddObject(const String& S, void* AObject);
    int Append(const String& S) { return Add(S); }
    virtual void AddStrings(const TStringsT& Strings);
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    virtual int IndexOf(const String& S) const;
    virtual int IndexOfName(const String& Name) const;
    virtual int IndexOfObject(void* AObject) const;
    virtual int CompareStrings(const String& S1, const String& S2) const;

    int Count() const { return GetCount(); }
    String Strings(int Index) const { return Get(Index); }
    String operator[](int Index) const { return Get(Index); }
    void* Objects(int Index) const { return GetObject(Index); }

    String Names(int Index) const;
    String Values(const String& Name) const;
    void SetValues(const String& Name, const String& Value);
    String ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const String& Value);

    String Text() const { return GetTextStr(); }
    void SetText(const String& Value) { SetTextStr(Value); }
    String DelimitedText() const;
    void SetDelimitedText(const String& Value);
    String CommaText() const;
    void SetCommaText(const String& Value);

    Char Delimiter() const { return FDelimiter; }
    void SetDelimiter(Char Value);
    Char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(Char Value);
    Char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(Char Value);
    String LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value);
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value);
    TStringsDefined Defined() const { return FDefined; }

    void BeginUpdate();
    void EndUpdate();
    // Runs AAction between BeginUpdate and EndUpdate; an OnChange handler that raises at the
    // end reaches the caller.
    template <class Action> void Updating(Action&& AAction)
    {
        BeginUpdate();
        delphi::TryFinally(AAction, [this] { EndUpdate(); });
    }
    int UpdateCount() const { return FUpdateCount; }

    bool Equals(const TStringsT& Strings) const;

    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;
    void LoadFromFile(const QString& FileName);
    void SaveToFile(const QString& FileName) const;

    Enumerator begin() const { return Enumerator(this, 0); }
    Enumerator end() const { return Enumerator(this, GetCount()); }

    void Assign(const TPersistent& Source) override;

protected:
    virtual String GetTextStr() const;
    virtual void SetTextStr(const String& Value);
    virtual void SetUpdateState(bool Updating);
    // File content and text; the Unicode lists override them to keep the file's encoding.
    virtual String DecodeText(const QByteArray& Bytes);
    virtual QByteArray EncodeText(const String& Text) const;

    [[noreturn]] static void Error(const QString& Message);
    [[noreturn]] static void IndexError(int Index);
    void CheckIndex(int Index) const;

private:
    void SplitAtDefaultBreaks(const String& Value);
    void SplitAtLineBreak(const String& Value);
    bool NeedsQuotes(const String& S, Char Delimiter, Char Quote) const;
    static String QuotedString(const String& S, Char Quote);
    String JoinDelimited(Char Delimiter, Char Quote) const;
    String ExtractQuoted(const String& Value, int& Pos) const;
    int SkipBlanks(const String& Value, int Pos) const;
    bool IsBlank(Char C) const { return Traits::Code(C) >= 1 && Traits::Code(C) <= 32; }

    TStringsDefined FDefined;
    Char FDelimiter;
    Char FQuoteChar;
    Char FNameValueSeparator;
    String FLineBreak;
    bool FStrictDelimiter = false;
    int FUpdateCount = 0;
};

// One line of a list with storage: the text and its untyped object.
template <class String> struct TStringItemT
{
    String FString;
    void* FObject = nullptr;
};

// The list with storage, sorting and binary search. Base is the family's
// contract class (a TStringsT), so each family keeps its own class names.
template <class Traits, class Base> class TStringListT : public Base
{
public:
    using String = typename Traits::String;
    using TNotifyEvent = std::function<void(TPersistent* Sender)>;
    using TStringListSortCompare = std::function<int(TStringListT& List, int Index1, int Index2)>;

    using Base::Base;

    String Get(int Index) const override;
    int GetCount() const override { return int(FList.size()); }
    void* GetObject(int Index) const override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, void* AObject) override;
    void Clear() override;
    void Delete(int Index) override;
    void Insert(int Index, const String& S) override;
    void InsertObject(int Index, const String& S, void* AObject) override;
    int Add(const String& S) override { return AddObject(S, nullptr); }
    int AddObject(const String& S, void* AObject) override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    int IndexOf(const String& S) const override;
    int CompareStrings(const String& S1, const String& S2) const override;

    virtual bool Find(const String& S, int& Index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

protected:
    virtual void Changed();
    virtual void Changing();
    virtual void InsertItem(int Index, const String& S, void* AObject);
    void SetUpdateState(bool Updating) override;

private:
    using TStringItem = TStringItemT<String>;

    void CheckItemIndex(int Index) const;

    // Sort takes its comparison as a plain callable; CustomSort passes its function through.
    template <class Compare> void SortBy(const Compare& ACompare);
    template <class Compare> void QuickSort(int L, int R, const Compare& ACompare);
    template <class Compare> bool IsStrictlyAscending(const Compare& ACompare) const;
    void ExchangeItems(int Index1, int Index2);

    QList<TStringItem> FList;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

} // namespace delphi

// Lines move in memory as bytes when the list grows: both members allow it.
template <class String>
class QTypeInfo<delphi::TStringItemT<String>>
    : public QTypeInfoMerger<delphi::TStringItemT<String>, String, void*>
{
};
