#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <type_traits>
#include <vector>

// Reports a fault the HTML mini parser met: what went wrong and the bytes concerned.
using TOnHTMLParseError = std::function<void(const QByteArray& ErrorInfo, const QByteArray& Raw)>;

// A run of bytes of the parser's memory, kept as an offset and a length. Reads hand out
// copies, so the strings outlive the parser; a run that memory changed since no longer
// covers gives what is left of it.
class THTMLItem
{
public:
    THTMLItem() = default;
    THTMLItem(const QByteArray& AMemory, qsizetype APosition, qsizetype ALength);
    virtual ~THTMLItem() = default;
    THTMLItem(const THTMLItem&) = default;
    THTMLItem& operator=(const THTMLItem&) = default;

    // A copy of the run, empty when there is none or its length is 0 or less.
    QByteArray Bytes() const;

private:
    const QByteArray* fMemory = nullptr;
    qsizetype fPosition = -1;
    qsizetype fLength = 0;
};

// The bytes between two tags, whitespace included.
class THTMLText : public THTMLItem
{
public:
    using THTMLItem::THTMLItem;
    QByteArray GetText() const { return Bytes(); }
};

// The bytes between "<!--" and "-->".
class THTMLComment : public THTMLItem
{
public:
    using THTMLItem::THTMLItem;
    QByteArray GetComment() const { return Bytes(); }
};

// The bytes between "<%" and "%>".
class THTMLServerScript : public THTMLItem
{
public:
    using THTMLItem::THTMLItem;
    QByteArray GetScript() const { return Bytes(); }
};

// One parameter of a tag; Raw runs from after the separator before it up to and with the
// separator after its value.
class THTMLParam
{
public:
    THTMLParam(const THTMLItem& ARaw, const THTMLItem& AKey, const THTMLItem& AValue);

    QByteArray GetRaw() const { return fRaw.Bytes(); }
    QByteArray GetKey() const { return fKey.Bytes(); }
    QByteArray GetValue() const { return fValue.Bytes(); }

private:
    THTMLItem fRaw;
    THTMLItem fKey;
    THTMLItem fValue;
};

// A tag: its own run is the content between "<" and ">" (Raw). Names, keys and values keep
// their case and quotes inside them; an end tag's name begins with "/".
class THTMLTag : public THTMLItem
{
public:
    // Parses the content of ALength bytes at APosition; a parameter with "=" but no key is
    // reported to AOnHTMLParseError, when set, and skipped.
    THTMLTag(const QByteArray& AMemory, qsizetype APosition, qsizetype ALength,
             const TOnHTMLParseError& AOnHTMLParseError);

    QByteArray GetName() const { return fName.Bytes(); }
    QByteArray GetRaw() const { return Bytes(); }

    std::vector<THTMLParam> Params;

private:
    THTMLItem fName;
};

namespace formats {

// One parameter of a tag's content: key and value as runs of it, and the raw run as an offset
// and a length, which may take in the byte after the content (the ">"). An empty key marks a
// parameter with "=" but no key; a parameter without "=" has a null value.
struct HtmlParamRuns
{
    QByteArrayView key;
    QByteArrayView value;
    qsizetype rawStart = 0;
    qsizetype rawLength = 0;
};

// Reads the parameters of a tag's content (the bytes between "<" and ">") after its name,
// which ends at ANameEnd, as THTMLTag does; AVisit gets AContext with each.
void forEachHtmlParam(QByteArrayView AContent, qsizetype ANameEnd,
                      void (*AVisit)(void* AContext, const HtmlParamRuns& AParam), void* AContext);

// As above with any callable, which is called in place: a tag allocates nothing for it.
template <class Visit> void forEachHtmlParam(QByteArrayView AContent, qsizetype ANameEnd, Visit&& AVisit)
{
    using Callable = std::remove_reference_t<Visit>;
    forEachHtmlParam(
        AContent, ANameEnd,
        [](void* AContext, const HtmlParamRuns& AParam) { (*static_cast<Callable*>(AContext))(AParam); },
        const_cast<void*>(static_cast<const void*>(&AVisit)));
}

} // namespace formats
