#pragma once

#include <QByteArray>

namespace rv {

class TFontInfo;
class TParaInfo;
class TRVFLineBuilder;
class TRVFLineParser;
class TRVListInfo;
struct TRVBooleanRect;

// One line per style in the document stream; readers throw ERVFError.
QByteArray TextStyleLine(const TFontInfo& style);
void ReadTextStyleLine(const QByteArray& line, TFontInfo& style);
QByteArray ParaStyleLine(const TParaInfo& style);
void ReadParaStyleLine(const QByteArray& line, TParaInfo& style);
QByteArray ListStyleLine(const TRVListInfo& style);
void ReadListStyleLine(const QByteArray& line, TRVListInfo& style);

// The visible sides of a border (paragraphs and table cells) as four flags:
// left, top, right, bottom.
void WriteBorderSides(TRVFLineBuilder& line, const TRVBooleanRect& sides);
TRVBooleanRect ReadBorderSides(TRVFLineParser& parser);

} // namespace rv
