#pragma once

#include <QAnyStringView>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <span>

namespace rv {
class TCustomRVItemInfo;
}

// An item tag of NAME=value pairs joined by ESC; the DATA pair, when present, is
// the last one and keeps its line breaks as ESC. An ESC inside a value is dropped,
// so a value never adds pairs of its own.
QString GetPackedTagValue(const rv::TCustomRVItemInfo& Item, const QString& Name);
// Sets, replaces or removes (empty value) one pair; a changed pair goes first.
void SetPackedTagValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value);

QString GetPackedTagValue(const QString& Tag, const QString& Name);
QString SetPackedTagValue(const QString& Tag, const QString& Name, const QString& Value);

// One Name=value line of the DATA pair (the first line that begins with the name);
// an empty name stands for the whole DATA text, lines joined by CR LF.
QString GetPackedDataValue(const rv::TCustomRVItemInfo& Item, const QString& Name);
// Sets one DATA line, moving it first; a line is never removed. Line breaks in the
// value of a named line become tabs, so it stays one line.
void SetPackedDataValue(rv::TCustomRVItemInfo& Item, const QString& Name, const QString& Value);

QString GetPackedDataValue(const QString& Tag, const QString& Name);
QString SetPackedDataValue(const QString& Tag, const QString& Name, const QString& Value);

// A pair or DATA line of a tag made at once.
struct TQZPackedPair
{
    QLatin1String Name;
    QAnyStringView Value;
};

// The tag that setting these pairs and then these DATA lines, each list last first, on an
// empty tag gives, made in one piece: the pairs as listed, then the DATA pair of the lines as
// listed. Names must differ; a pair with an empty value is left out, as setting it removes
// it. A line with an empty name is the whole DATA text and then the only line.
QString PackedTag(std::span<const TQZPackedPair> Pairs, std::span<const TQZPackedPair> DataLines);

// One packed tag read for several values: what the Get functions give, without
// looking through the whole tag again for each value. The tag is cut into its
// ESC-separated parts once; a link written asks its tag for about ten values.
class TQZPackedTag
{
public:
    explicit TQZPackedTag(const QString& Tag);

    // As GetPackedTagValue and GetPackedDataValue.
    QString Value(QAnyStringView Name) const;
    QString DataValue(QAnyStringView Name) const;
    // As Value, a view into the tag held here, for reading a value without a copy.
    QStringView ValueView(QAnyStringView Name) const;
    // As DataValue, a view into the text held here.
    QStringView DataValueView(QAnyStringView Name) const;
    // The tag is still the one this was made of.
    bool Holds(const QString& Tag) const { return FTag.isSharedWith(Tag); }

private:
    struct TPart
    {
        qsizetype Start;
        qsizetype End;
    };
    // The value of the first part that begins with Name=, as a start in the tag; -1 when none does.
    qsizetype ValueStart(QAnyStringView Name) const;
    // The DATA pair's text, lines joined by CR LF.
    QStringView Data() const;

    QString FTag;
    QVarLengthArray<TPart, 8> FParts;
    // Where the DATA pair's value starts in the tag; -1 without one. A value of one line
    // is read in the tag itself, one of several from its lines made once.
    qsizetype FDataAt = -1;
    QString FDataLines;
};
