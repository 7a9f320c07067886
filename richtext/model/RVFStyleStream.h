#pragma once

#include <QByteArray>

namespace rv {

class TFontInfo;
class TParaInfo;
class TRVListInfo;

// One line per style in the document stream; readers throw ERVFError.
QByteArray TextStyleLine(const TFontInfo& style);
void ReadTextStyleLine(const QByteArray& line, TFontInfo& style);
QByteArray ParaStyleLine(const TParaInfo& style);
void ReadParaStyleLine(const QByteArray& line, TParaInfo& style);
QByteArray ListStyleLine(const TRVListInfo& style);
void ReadListStyleLine(const QByteArray& line, TRVListInfo& style);

} // namespace rv
