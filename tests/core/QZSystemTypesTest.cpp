/*
 * Checks project-file type detection from a file's leading bytes and the mappings between export
 * kinds, build codes, format names and include options. Also covers equality and reset of export
 * definitions, image defaults, result codes and small bit sets. WriteFile creates each sample in a
 * temporary folder that QTemporaryDir removes when it goes out of scope, and a file-system fault
 * scope makes an open fail on demand.
 */
#include "core/QZSystemTypes.h"

#include "core/delphi/Exceptions.h"
#include "platform/fs/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates or overwrites name inside folder with content and returns its full path for the detector
// to read.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

// The cases probe the signature boundaries. A bare four-byte zip header is not enough without a
// fifth byte. An XML declaration is accepted plain, after a UTF-8 byte-order mark, or as UTF-16
// little-endian with or without its mark. The big-endian form, an HTML start, a three-character
// prefix and an empty file are all unknown.
TEST(QZSystemTypes, ProjectFileTypeByFirstBytes)
{
    const struct
    {
        QByteArray content;
        TQZXmlProjectFileType type;
    } cases[] = {
        {QByteArray("PK\x03\x04", 4), qzpftUnknown},
        {QByteArray("PK\x03\x04\x14", 5), qzpftZipBased},
        {QByteArray("<?xml version=\"1.0\"?>"), qzpftFileBased},
        {QByteArray("\xEF\xBB\xBF<?xml"), qzpftFileBased},
        {QByteArray("\xFF\xFE<\x00?\x00", 6), qzpftFileBased},
        {QByteArray("<\x00?\x00x\x00", 6), qzpftFileBased},
        {QByteArray("\xFE\xFF\x00<\x00?", 6), qzpftUnknown},
        {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1", 6), qzpftOldFormat},
        {QByteArray("<html>"), qzpftUnknown},
        {QByteArray("<?x"), qzpftUnknown},
        {QByteArray(), qzpftUnknown},
    };
    QTemporaryDir folder;
    int number = 0;
    for (const auto& c : cases) {
        // Each case gets its own numbered file, so a failure message names the case by number.
        const QString path = WriteFile(folder, QStringLiteral("p%1.qzxp").arg(++number), c.content);
        EXPECT_EQ(GetXmlProjectFileType(path), c.type) << number;
    }
}

TEST(QZSystemTypes, ProjectFileTypeFindsTheFileByBackslashesAndOtherCase)
{
    QTemporaryDir folder;
    WriteFile(folder, QStringLiteral("Project.QZXP"), QByteArray("<?xml ?>"));

    // The file was written as Project.QZXP, yet a backslash-separated lower-case path still finds
    // it, so the lookup must accept other separators and letter case.
    EXPECT_EQ(GetXmlProjectFileType(folder.path() + QStringLiteral("\\project.qzxp")), qzpftFileBased);
    EXPECT_EQ(GetXmlProjectFileType(folder.filePath(QStringLiteral("missing.qzxp"))), qzpftUnknown);
    // A folder path is not a project file and gives unknown rather than raising.
    EXPECT_EQ(GetXmlProjectFileType(folder.path()), qzpftUnknown);
}

TEST(QZSystemTypes, ProjectFileThatCannotBeOpenedRaises)
{
    QTemporaryDir folder;
    const QString path = WriteFile(folder, QStringLiteral("locked.qzxp"), QByteArray("<?xml ?>"));
    // While fault lives, opening this path fails, so the detector raises EFOpenError instead of
    // returning unknown as it does for a missing file.
    platform::fs::ScopedFault fault(path, platform::fs::Operation::Open);

    EXPECT_THROW(GetXmlProjectFileType(path), EFOpenError);
}

// Each kind is checked three ways: its build code, the format name written into a preset string,
// and the include options its code maps to. qzekUndefined maps to code 99, leaves the name
// unchanged and has no options.
TEST(QZSystemTypes, ExportKindConversions)
{
    const struct
    {
        TQZExportKind kind;
        int code;
        const char* name;
        const char* options;
    } cases[] = {
        {qzekCHM, 0, "CHM", "CHM"},     {qzekWebHelp, 3, "HTM", "HTML"},
        {qzekPDF, 4, "PDF", "PDF"},     {qzekVisualStudioHelp, 2, "HXS", "HXS"},
        {qzekWord, 5, "RTF", "PRINT"},  {qzekEBook, 6, "EXE", "HTML,EBOOK"},
        {qzekEPUB, 7, "EPUB", "EBOOK"}, {qzekMOBI, 8, "MOBI", "EBOOK"},
        {qzekXML, 9, "XML", ""},        {qzekUndefined, 99, "unchanged", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExportKindToBuildCode(c.kind), c.code);
        QString name = QStringLiteral("unchanged");
        ExportKindToFormatName(c.kind, name);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(BuildCodeToIncludeOptions(c.code), QString::fromLatin1(c.options)) << c.code;
    }
    // Codes with no kind, such as 1 and negatives, give an empty option string.
    EXPECT_EQ(BuildCodeToIncludeOptions(1), QString());
    EXPECT_EQ(BuildCodeToIncludeOptions(-1), QString());
}

TEST(QZSystemTypes, ExportDefinitionEqualityIgnoresScratchFields)
{
    TQZExportDefinition a;
    InitExportDefinition(a);
    a.CHMExportFileName = QStringLiteral("out.chm");
    // b starts as a copy so each change below can be tested on its own.
    TQZExportDefinition b = a;

    // The TOC name, the two temporary include-option strings and the after-build events are not
    // part of equality, so changing them keeps a and b equal.
    b.TOCName = QStringLiteral("Other");
    b.CHMTempIncludeOptions = QStringLiteral("X");
    b.XMLTempIncludeOptions = QStringLiteral("Y");
    b.BuildEventsAfter.append(TQZBuildEvent{QStringLiteral("zip"), {}, {}, {}, {}});
    EXPECT_TRUE(a == b);

    // The comment date does take part in equality, as do the cut-mark flag and the variables
    // below; b is reset from a before each check.
    b.PDFExportCommentsDate = 1.5;
    EXPECT_TRUE(a != b);
    b = a;
    b.PrintCutmarks = true;
    EXPECT_FALSE(a == b);
    b = a;
    b.Variables = QStringLiteral("v");
    EXPECT_FALSE(a == b);

    // Clear empties the file names and sets the kind back to qzekCHM.
    b.Clear();
    EXPECT_TRUE(b.CHMExportFileName.isEmpty());
    EXPECT_EQ(b.ExportKind, qzekCHM);
}

TEST(QZSystemTypes, NewImageDefaults)
{
    TQZNewImageDefinition image;
    image.Filename = QStringLiteral("a.png");
    image.ImagePadding = TQZRect{1, 2, 3, 4};
    image.TextStyleNo = 7;

    // SetDefaults overwrites the fields set above, so the checks below see only default values.
    image.SetDefaults();

    EXPECT_TRUE(image.Filename.isEmpty());
    EXPECT_EQ(image.ImagePadding, TQZRect());
    EXPECT_TRUE(image.ImageAutosize);
    EXPECT_EQ(image.ImageZoom, 100);
    EXPECT_EQ(image.TextStyleNo, 0);
    EXPECT_FALSE(image.ImageTransparent);
}

TEST(QZSystemTypes, ResultCodesAndExportMessages)
{
    EXPECT_EQ(BoolToResultCode(true), qzrcOk);
    EXPECT_EQ(BoolToResultCode2(false), qzrcError);
    EXPECT_EQ(int(qzrcAlreadyExists), 2);
    EXPECT_EQ(int(qzntXMLSourceChanged), 12);
    EXPECT_EQ(int(svnStatusIgnored), 10);

    // Start with non-zero counts, a message and CanDisplayFile set, so the reset is visible.
    TQZExportMessageSet messages{3, 2, 1, QStringLiteral("x"), true};
    InitExportMessageSet(messages);
    EXPECT_EQ(messages.ErrorCount + messages.HintCount + messages.WarningCount, 0);
    EXPECT_TRUE(messages.Messages.isEmpty());
    EXPECT_FALSE(messages.CanDisplayFile);
}

TEST(QZSystemTypes, SetsUseTheOrdinalsAsBits)
{
    // Each member sets the bit 1 shifted by its ordinal: qzcoClearTempFile gives 2, so its ordinal
    // is 1, and ordinals 0 and 9 together give 0x201.
    const TQZAccessCommitOptions options{qzcoClearTempFile};
    EXPECT_EQ(options.Bits(), 2u);
    EXPECT_TRUE(options.Contains(qzcoClearTempFile));
    EXPECT_FALSE(options.Contains(qzcoWriteToMedia));

    TQZTopicDataTypes data{0, 9};
    EXPECT_EQ(data.Bits(), 0x201u);
    // Exclude takes the ordinal and clears only that bit.
    data.Exclude(9);
    EXPECT_EQ(data, TQZTopicDataTypes{0});
}
