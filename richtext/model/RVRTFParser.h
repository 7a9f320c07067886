#pragma once

#include "richtext/model/RVColor.h"
#include "richtext/model/RVHTMLImport.h"
#include "richtext/model/RVListInfo.h"
#include "richtext/model/RVRTFFormats.h"
#include "richtext/model/RVRTFReader.h"
#include "richtext/model/RVRTFScanner.h"
#include "richtext/model/RVRTFTableBuilder.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace rv {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVStyle;

// One reading of an RTF stream into a document: the scanner's tokens are taken
// with a state per group (destination, character and paragraph format, Unicode
// skip), text gathers into runs of one format, paragraphs open on their first
// content, and table rows gather in a builder until the first paragraph outside.
class TRVRTFParser
{
public:
    TRVRTFParser(TCustomRVData& data, const TRVReadHyperlink& readHyperlink);
    ~TRVRTFParser();

    TRVRTFReadResult Run(QByteArrayView rtf);

private:
    enum TDestination
    {
        dBody,
        dSkip,
        dFontTable,
        dColorTable,
        dListTable,
        dList,
        dListLevel,
        dLevelText,
        dListOverride,
        dOldList,
        dOldListText,
        dPicture,
        dFieldInstruction,
        dFieldResult,
        // Text is dropped, pictures inside are read.
        dShape
    };

    struct TGroup
    {
        TDestination Destination = dBody;
        // This group began its destination, which ends with it.
        bool OwnsDestination = false;
        bool OpensField = false;
        // An old-style list text: 1 before the number, 2 after.
        int OldListText = 0;
        int UnicodeSkip = 1;
        TRVRTFCharFormat Char;
        TRVRTFParaFormat Para;
        // The target of the hyperlink field whose result this is.
        QString Link;
    };

    struct TFont
    {
        QString Name;
        int Charset = 1;
    };

    struct TPicture
    {
        // 0 unknown, 1 PNG, 2 JPEG, 3 device-independent bitmap, 4 device bitmap.
        int Kind = 0;
        int Width = 0;
        int Height = 0;
        int GoalWidth = 0;
        int GoalHeight = 0;
        int ScaleX = 100;
        int ScaleY = 100;
        int BitsPerPixel = 1;
        int WidthBytes = 0;
        QByteArray Data;
        int Nibble = -1;
    };

    struct TListLevel
    {
        int Format = 0;
        int Start = 1;
        int Font = -1;
        int LeftIndent = 0;
        int FirstIndent = 0;
        QString Text;
    };

    struct TList
    {
        int Id = 0;
        std::vector<TListLevel> Levels;
    };

    TGroup& Group() { return FGroups.back(); }

    // Tokens.
    void Finish();
    bool ControlWord();
    void ControlSymbol(char symbol);
    void Text(QByteArrayView text);
    bool StartDestination(QByteArrayView word);
    void EndGroup();
    bool Binary(qint64 count);

    // Text of the current destination.
    void AddByte(char byte);
    void FlushBytes();
    void AppendChars(QStringView chars);
    void AppendBody(QStringView chars);
    int CharsetOfFont(int font) const;

    // Items.
    void FlushRun();
    void OpenParagraph();
    void EndParagraph();
    void LineBreak();
    void AddItem(std::unique_ptr<TCustomRVItemInfo> item);
    TCustomRVData& Target();
    void FinishTable();
    bool EndRow();
    void EndCell();

    // Styles of the document for formats met.
    int TextStyle(const TRVRTFCharFormat& format);
    int ParaStyle(const TRVRTFParaFormat& format);
    int ListStyle(const TRVRTFParaFormat& format, int& level);
    // What both list forms give a level once its format text is set: start, marker font (the
    // font table's entry of that number, when there is one) and indents in twips.
    void FinishLevel(TRVListLevel& level, int start, int fontNo, int leftIndent, int firstIndent) const;
    TRVListInfo ListOf(const TList& list);
    TRVListInfo OldListOf(const TRVRTFParaFormat& format);
    int Units(int twips) const;

    // Destinations ending.
    void EndDestination(const TGroup& group);
    void EndFontEntry();
    void EndColorEntry();
    void StartFieldResult();
    bool AddPictureData(QByteArrayView hex);
    void AddPicture();

    TCustomRVData& FData;
    TRVStyle& FStyle;
    TRVReadHyperlink FReadHyperlink;
    TRVRTFScanner FScanner{QByteArrayView()};
    TRVRTFReadResult FResult = rvrtfOk;
    std::vector<TGroup> FGroups;
    bool FIgnorableNext = false;
    int FSkipChars = 0;
    int FCodePage = 1252;
    int FDefaultFont = 0;

    QByteArray FBytes;
    int FBytesCharset = -1;

    QString FRun;
    TRVRTFCharFormat FRunFormat;
    QString FRunLink;
    bool FParaOpen = false;
    // No item of the open paragraph is there yet.
    bool FParaStart = false;
    // The open paragraph holds its list marker alone.
    bool FParaMarkerOnly = false;
    bool FParaInTable = false;
    bool FNextBreaks = false;
    int FParaNo = 0;

    std::map<int, TFont> FFonts;
    int FFontNo = 0;
    int FFontCharset = 1;
    QString FFontName;
    std::vector<TColor> FColors;
    int FRed = -1;
    int FGreen = -1;
    int FBlue = -1;

    std::map<int, TList> FLists;
    TList FList;
    TListLevel FLevel;
    QString FLevelText;
    std::map<int, int> FOverrides;
    int FOverrideList = 0;
    int FOverrideNo = 0;
    QString FOldListText;
    TRVRTFOldList FOldList;

    std::vector<QString> FFields;
    TPicture FPicture;

    TRVRTFTableBuilder FTable;
    TRVRTFRowDefinition FRowDefinition;
    TRVRTFCellDefinition FCellDefinition;

    QHash<TRVRTFCharFormat, int> FTextStyles;
    std::map<decltype(TRVRTFParaFormat().StyleKey()), int> FParaStyles;
    std::map<int, int> FListStyles;
};

} // namespace rv
