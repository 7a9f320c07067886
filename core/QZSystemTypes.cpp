/*
 * Classifies project files by their leading bytes and translates export kinds to build codes,
 * format names and include options through one table. Each lookup scans kExportKinds linearly; a
 * kind or code with no row falls back to build code 99, an unchanged name, or an empty string.
 */
#include "core/QZSystemTypes.h"

#include "core/delphi/Exceptions.h"
#include "platform/fs/FileSystem.h"

#include <QByteArray>
#include <array>

namespace {

struct TExportKindInfo
{
    TQZExportKind Kind;
    int BuildCode;
    const char* FormatName;
    const char* IncludeOptions;
};

// Rows are keyed by Kind; build codes are unique, and 1 has no row, so
// BuildCodeToIncludeOptions(1) returns an empty string.
constexpr std::array<TExportKindInfo, 9> kExportKinds{{
    {qzekCHM, 0, "CHM", "CHM"},
    {qzekWebHelp, 3, "HTM", "HTML"},
    {qzekPDF, 4, "PDF", "PDF"},
    {qzekVisualStudioHelp, 2, "HXS", "HXS"},
    {qzekWord, 5, "RTF", "PRINT"},
    {qzekEBook, 6, "EXE", "HTML,EBOOK"},
    {qzekEPUB, 7, "EPUB", "EBOOK"},
    {qzekMOBI, 8, "MOBI", "EBOOK"},
    {qzekXML, 9, "XML", ""},
}};

constexpr int kUndefinedBuildCode = 99;

const TExportKindInfo* FindExportKind(TQZExportKind Kind)
{
    for (const auto& info : kExportKinds) {
        if (info.Kind == Kind)
            return &info;
    }
    return nullptr;
}

TQZXmlProjectFileType ClassifySignature(const QByteArray& head)
{
    using namespace Qt::Literals::StringLiterals;
    // The four bytes are compared whole against each known pattern; anything else is qzpftUnknown.
    if (head == "PK\x03\x04"_ba)
        return qzpftZipBased;
    if (head == "<?xm"_ba || head == "\xEF\xBB\xBF<"_ba || head == "\xFF\xFE<\x00"_ba ||
        head == "<\x00?\x00"_ba)
        return qzpftFileBased;
    if (head == "\xD0\xCF\x11\xE0"_ba)
        return qzpftOldFormat;
    return qzpftUnknown;
}

} // namespace

TQZResultCode BoolToResultCode(bool B)
{
    return B ? qzrcOk : qzrcError;
}

TQZResultCode BoolToResultCode2(bool B)
{
    return B ? qzrcOk : qzrcError;
}

TQZXmlProjectFileType GetXmlProjectFileType(const QString& FileName)
{
    // A missing path returns qzpftUnknown without raising; only an existing file that fails to
    // open raises.
    if (!platform::fs::isFile(FileName))
        return qzpftUnknown;
    const auto file = platform::fs::openFile(FileName, QIODevice::ReadOnly);
    if (!file)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    // A file of four bytes or less is too short to be a project.
    if (file->size() <= 4)
        return qzpftUnknown;
    return ClassifySignature(file->read(4));
}

int ExportKindToBuildCode(TQZExportKind Kind)
{
    const TExportKindInfo* info = FindExportKind(Kind);
    return info ? info->BuildCode : kUndefinedBuildCode;
}

void ExportKindToFormatName(TQZExportKind Kind, QString& Name)
{
    if (const TExportKindInfo* info = FindExportKind(Kind))
        Name = QString::fromLatin1(info->FormatName);
}

// Example: code 6 finds the qzekEBook row and returns "HTML,EBOOK"; code 9 returns an empty string
// because that row's options are empty.
QString BuildCodeToIncludeOptions(int Code)
{
    for (const auto& info : kExportKinds) {
        if (info.BuildCode == Code)
            return QString::fromLatin1(info.IncludeOptions);
    }
    return QString();
}
