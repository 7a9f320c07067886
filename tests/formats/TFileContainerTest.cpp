/*
 * Tests the file container. It keeps its files as a name list of "name=offset,size%age" lines over
 * one data stream, which may be split into compressed chunks. Helpers build raw chunk bytes and
 * load a container the way a stored layout does: Compress first, then the name list, then the data
 * stream. The tests cover the chunk decoder's edge cases, damaged entries, name lookup, the one
 * shared stream that GetFile fills, emptying through the file count or Compress, the stored text
 * form, round trips through the encoder, folder packing, and extraction to files and to private
 * temporary folders.
 */
#include "formats/TFileContainer.h"

#include "core/delphi/DosDateTime.h"
#include "formats/FileContainerChunks.h"
#include "formats/FileContainerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

QByteArray ContainerBytes(std::initializer_list<int> AValues)
{
    QByteArray bytes;
    for (const int value : AValues)
        bytes.append(char(value));
    return bytes;
}

// A length field before the flag and body.
QByteArray ContainerChunk(const QByteArray& AFlagAndBody)
{
    // The length counts the flag byte and body, written low byte first. A flag and two body bytes
    // give the prefix 3, 0.
    return ContainerBytes({int(AFlagAndBody.size() & 0xFF), int(AFlagAndBody.size() >> 8)}) + AFlagAndBody;
}

// The container as a stored layout leaves it: Compress first, then both properties.
void LoadContainer(TFileContainer& AContainer, bool ACompress, const QByteArray& AFileNames,
                   const QByteArray& AData)
{
    // Compress must be set before the data stream is read, because the read depends on it, and
    // changing it later empties the container.
    AContainer.SetCompress(ACompress);
    delphi::TMemoryStream names(AFileNames);
    AContainer.ReadFileNames(names);
    delphi::TMemoryStream data(AData);
    AContainer.ReadDataStream(data);
}

QByteArray OnlyContainerFile(bool ACompress, const QByteArray& AData)
{
    TFileContainer container;
    // The single entry f covers all the data from offset 0, with age 0.
    LoadContainer(container, ACompress, "f=0," + QByteArray::number(AData.size()) + "%0\r\n", AData);
    return container.GetFile(QStringLiteral("f")).Memory();
}

QByteArray ReadContainerSource(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileContainer, DecodesHandMadeChunks)
{
    const QByteArray sixteen = "abcdefghijklmnop";
    const struct
    {
        const char* name;
        QByteArray stored;
        QByteArray file;
    } cases[] = {
        {"offset 0 with count bytes 0 0 writes its byte 16 times",
         ContainerChunk(ContainerBytes({0x40, 0x80, 0, 0, 0, 0, 'x'})), QByteArray(16, 'x')},
        {"count bytes 1 2 add 258", ContainerChunk(ContainerBytes({0x40, 0x80, 0, 0, 1, 2, 'y'})),
         QByteArray(274, 'y')},
        {"items ending on a 16-item boundary read no further control word",
         ContainerChunk(ContainerBytes({0x40, 0, 0}) + sixteen) + ContainerChunk("\x80qr"), sixteen + "qr"},
        {"a seventeenth item comes under a new control word",
         ContainerChunk(ContainerBytes({0x40, 0, 0}) + sixteen + ContainerBytes({0, 0}) + "q"),
         sixteen + "q"},
        {"a back reference may copy what it writes",
         ContainerChunk(ContainerBytes({0x40, 0x20, 0, 'a', 'b', 0, 0x22})), "abababa"},
        {"a stored chunk and one of the flag alone",
         ContainerChunk("\x80hi") + ContainerChunk("\x80") + ContainerChunk("\x40"), "hi"},
    };
    // Each case is loaded compressed as the single file f. As the cases show, a flag of 0x80 marks
    // a stored body and 0x40 a coded one. The second case's 274 bytes are the first case's 16 plus
    // 258.
    for (const auto& c : cases)
        EXPECT_EQ(OnlyContainerFile(true, c.stored), c.file) << c.name;
}

TEST(FileContainer, DamagedEntriesAndChunksGiveAnEmptyFile)
{
    const struct
    {
        const char* name;
        bool compress;
        QByteArray fileNames;
        QByteArray data;
    } cases[] = {
        {"offset past the data", false, "f=10,2%0", "abcd"},
        {"size past the data", false, "f=1,4%0", "abcd"},
        {"negative offset", false, "f=-1,2%0", "abcd"},
        {"back reference before the chunk's output", true, "f=0,13%0",
         ContainerChunk("\x80"
                        "abc") +
             ContainerChunk(ContainerBytes({0x40, 0x80, 0, 0, 0x13}))},
        {"chunk length above 32769", true, "f=0,32772%0", ContainerChunk("\x80" + QByteArray(32769, 'z'))},
        {"item cut off by the chunk's end", true, "f=0,6%0",
         ContainerChunk(ContainerBytes({0x40, 0x80, 0, 0}))},
        {"run cut off by the chunk's end", true, "f=0,7%0",
         ContainerChunk(ContainerBytes({0x40, 0x80, 0, 0, 0}))},
        {"chunk longer than the data", true, "f=0,2%0", ContainerBytes({10, 0, 0x80, 'a'})},
    };
    // A damaged entry or chunk yields an empty file, never partial data or an exception. For
    // example, a chunk whose flag and body total 32770 bytes is over the limit the case name
    // gives.
    for (const auto& c : cases) {
        TFileContainer container;
        LoadContainer(container, c.compress, c.fileNames, c.data);
        EXPECT_TRUE(container.GetFile(QStringLiteral("f")).Memory().isEmpty()) << c.name;
    }

    TFileContainer notANumber;
    LoadContainer(notANumber, false, "f=x,2%0", "abcd");
    // A non-numeric offset is the one fault here that raises, as EConvertError, and only once the
    // file is fetched.
    EXPECT_THROW(notANumber.GetFile(QStringLiteral("f")), EConvertError);
}

TEST(FileContainer, FindsAFileByItsStoredNameOrItsBareFileName)
{
    TFileContainer container;
    // Names are stored with backslashes. Lookup ignores case and also matches the part after the
    // last backslash on its own, and the first entry wins when two share that part.
    LoadContainer(
        container, false,
        "Templates\\Sub\\HelpProject.XSD=0,1%7\r\nother\\helpproject.xsd=1,1%8\r\nNotes.txt=2,1%9\r\n",
        "ABC");
    const struct
    {
        const char* name;
        QByteArray file;
        quint32 age;
    } cases[] = {
        {"helpproject.xsd", "A", 7},        {"TEMPLATES\\SUB\\helpproject.xsd", "A", 7},
        {"other\\HELPPROJECT.XSD", "B", 8}, {"notes.TXT", "C", 9},
        {"sub\\helpproject.xsd", "", 0},    {"missing.txt", "", 0},
    };
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(container.GetFile(name).Memory(), c.file) << c.name;
        EXPECT_EQ(container.ContainsFile(name), !c.file.isEmpty()) << c.name;
        // A missing file has age 0 and an empty stream, while asking for its FileDate raises
        // EConvertError.
        EXPECT_EQ(container.FileAge(name), c.age) << c.name;
    }
    EXPECT_THROW(container.FileDate(QStringLiteral("missing.txt")), EConvertError);
}

TEST(FileContainer, EveryGetFileFillsTheOneStreamFromItsStart)
{
    TFileContainer container;
    LoadContainer(container, false, "a=0,3%0\r\nb=3,2%0\r\n", "abcde");
    // GetFile returns a reference to one stream owned by the container and refills it on every
    // call. An earlier reference therefore sees the latest file, rewound to position 0.
    delphi::TMemoryStream& first = container.GetFile(QStringLiteral("a"));
    first.SetPosition(2);
    delphi::TMemoryStream& second = container.GetFile(QStringLiteral("b"));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Memory(), "de");
    EXPECT_EQ(second.Position(), 0);
    // An unknown name leaves that shared stream empty.
    EXPECT_TRUE(container.GetFile(QStringLiteral("c")).Memory().isEmpty());
}

TEST(FileContainer, OnlyFileCountZeroAndAChangedCompressEmptyIt)
{
    TFileContainer container;
    LoadContainer(container, true, "a=0,3%0\r\n",
                  ContainerChunk("\x80"
                                 "ab"));
    // A nonzero count and setting Compress to its current value both leave the contents alone.
    container.SetFileCount(5);
    container.SetCompress(true);
    EXPECT_EQ(container.FileCount(), 1);
    EXPECT_EQ(container.GetFile(QStringLiteral("a")).Memory(), "ab");

    // A count of zero clears names and data but keeps the compress setting.
    container.SetFileCount(0);
    EXPECT_EQ(container.FileCount(), 0);
    EXPECT_EQ(container.Filenames().Count(), 0);
    EXPECT_EQ(container.IDataStream().Size(), 0);
    EXPECT_TRUE(container.Compress());

    LoadContainer(container, true, "a=0,3%0\r\n",
                  ContainerChunk("\x80"
                                 "ab"));
    // Changing Compress to a different value empties the container.
    container.SetCompress(false);
    EXPECT_EQ(container.FileCount(), 0);
    EXPECT_EQ(container.IDataStream().Size(), 0);
    EXPECT_FALSE(container.Compress());
}

TEST(FileContainer, StoredFormEndsEveryEntryWithCrLf)
{
    // An age is a 32-bit DOS file date, written in decimal after the percent sign.
    const quint32 age = delphi::DateTimeToFileDate(delphi::EncodeDateTime(2026, 12, 1, 10, 20, 30, 0));
    TFileContainer written;
    written.AddFile(QStringLiteral("a.txt"), "abc", age);
    written.AddFile(QStringLiteral("sub\\b.txt"), "de", age);
    delphi::TMemoryStream fileNames;
    written.WriteFileNames(fileNames);
    delphi::TMemoryStream data;
    written.WriteDataStream(data);
    const QByteArray ageText = QByteArray::number(age);
    // Offsets follow the order in which files were added: b starts at 3, where a's three bytes
    // end. Every line ends with CR LF.
    EXPECT_EQ(fileNames.Memory(), "a.txt=0,3%" + ageText + "\r\nsub\\b.txt=3,2%" + ageText + "\r\n");
    EXPECT_EQ(data.Memory(), "abcde");

    TFileContainer read;
    // Reading the written forms back keeps the order and the backslash name, and FileDate turns
    // the age back into the same date and time.
    LoadContainer(read, false, fileNames.Memory(), data.Memory());
    ASSERT_EQ(read.Filenames().Count(), 2);
    EXPECT_EQ(read.Filenames()[1], "sub\\b.txt");
    EXPECT_EQ(read.GetFile(QStringLiteral("b.txt")).Memory(), "de");
    EXPECT_EQ(read.FileDate(QStringLiteral("a.txt")), delphi::EncodeDateTime(2026, 12, 1, 10, 20, 30, 0));
}

TEST(FileContainer, EncoderOutputDecodesToTheSameFiles)
{
    QByteArray mixed;
    // Repeated tag text with growing runs of spaces, about 3000 items long, fills several chunks
    // and compresses well.
    for (int i = 0; i < 3000; ++i)
        mixed += "<topic id=\"" + QByteArray::number(i % 97) + "\">" + QByteArray(i % 40, ' ');
    QByteArray noise(40000, '\0');
    // A fixed seed gives the same noise on every run. Random bytes hardly compress, so they
    // exercise the stored chunks and are not expected to shrink.
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // Real template files from the project store serve as typical input.
    const QString templates = QStringLiteral(LINGROVE_TEST_DATA "/../../project/store/templates/");
    const struct
    {
        const char* name;
        QByteArray data;
        bool smaller;
    } cases[] = {
        {"helpproject.xsd", ReadContainerSource(templates + "helpproject.xsd"), true},
        {"helpproject.xsl", ReadContainerSource(templates + "helpproject.xsl"), true},
        {"mixed, several chunks", mixed, true},
        {"long runs", QByteArray(5000, 'a') + QByteArray(70000, '\0'), true},
        {"noise, stored chunks", noise, false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        // Stops a fixture that failed to read from passing silently as an empty case.
        ASSERT_TRUE(!c.data.isEmpty() || QByteArrayView(c.name) == "empty") << c.name;
        TFileContainer container;
        container.SetCompress(true);
        container.AddFile(QLatin1String(c.name), c.data, 0);
        EXPECT_EQ(container.GetFile(QLatin1String(c.name)).Memory(), c.data) << c.name;
        const QByteArray stored = container.IDataStream().Memory();
        if (c.smaller) {
            EXPECT_LT(stored.size(), c.data.size()) << c.name;
        }
        // Walks the stored chunks by their two-byte little-endian lengths. Bytes 0x10, 0x02 give
        // 0x0210 = 528, and the next chunk starts 530 bytes on. Each length must stay within
        // kContainerChunkMaxLength.
        for (qsizetype at = 0; at + 2 <= stored.size();) {
            const qsizetype length = quint8(stored[at]) | quint8(stored[at + 1]) << 8;
            EXPECT_LE(length, formats::kContainerChunkMaxLength) << c.name;
            at += 2 + length;
        }
    }
}

TEST(FileContainer, FolderPackedIntoTheStoredFilesComesBack)
{
    QTemporaryDir source;
    QTemporaryDir packed;
    ASSERT_TRUE(QDir(source.path()).mkdir(QStringLiteral("A")));
    for (const auto& [name, content] : {std::pair{"b.xsl", "<b/>"}, std::pair{"A/c.xsd", "<c/>"}}) {
        QFile file(source.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TFileContainer container;
    container.SetCompress(true);
    // As the build names it: relative to the working folder.
    formats::packContainerFolder(container, QDir::current().relativeFilePath(source.path()), 1234);
    const QString out = packed.filePath(QStringLiteral("new/templates"));
    // The output lies in a folder that does not exist yet.
    formats::writeContainerFiles(container, out);
    // Packing a folder that does not exist raises EFOpenError.
    EXPECT_THROW(formats::packContainerFolder(container, source.filePath(QStringLiteral("missing")), 0),
                 EFOpenError);

    TFileContainer read;
    read.SetCompress(true);
    formats::readContainerFiles(read, out);
    ASSERT_EQ(read.Filenames().Count(), 2);
    // Subfolder names come back joined with a backslash, with A\c.xsd listed before b.xsl.
    EXPECT_EQ(read.Filenames()[0], "A\\c.xsd");
    EXPECT_EQ(read.Filenames()[1], "b.xsl");
    EXPECT_EQ(read.GetFile(QStringLiteral("c.xsd")).Memory(), "<c/>");
    EXPECT_EQ(read.FileAge(QStringLiteral("b.xsl")), 1234u);
}

TEST(FileContainer, ExtractFileWritesTheFileOrAnEmptyOne)
{
    QTemporaryDir target;
    TFileContainer container;
    LoadContainer(container, false, "a=0,3%0\r\n", "abc");
    container.ExtractFile(QStringLiteral("a"), target.filePath(QStringLiteral("a.txt")));
    // A missing name still creates its target, as an empty file.
    container.ExtractFile(QStringLiteral("missing"), target.filePath(QStringLiteral("m.txt")));
    EXPECT_EQ(ReadContainerSource(target.filePath(QStringLiteral("a.txt"))), "abc");
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("m.txt"))));
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("m.txt"))).size(), 0);
    // Writing into a folder that does not exist raises EStreamError instead of creating the
    // folder.
    EXPECT_THROW(container.ExtractFile(QStringLiteral("a"), target.filePath(QStringLiteral("no/a.txt"))),
                 EStreamError);
}

TEST(FileContainer, TemporaryCopiesGoToAPrivateFolderUnderTheTargetsFileName)
{
    QString copy;
    {
        TFileContainer container;
        LoadContainer(container, false, "pictures\\plus0.gif=0,3%0\r\n", "GIF");
        // Only the file name of the second argument is used, so its "../../" cannot move the copy.
        // The lookup of the first argument ignores case, as elsewhere.
        copy = container.ExtractFileTemp(QStringLiteral("PLUS0.GIF"),
                                         QStringLiteral("../../elsewhere/plus.gif"));
        const QFileInfo info(copy);
        EXPECT_EQ(info.fileName(), QStringLiteral("plus.gif"));
        EXPECT_EQ(ReadContainerSource(copy), "GIF");
        EXPECT_NE(info.path(), QDir::tempPath());
        // The mask 0x0077 covers the group and other permission bits, so none may be set on the
        // private folder.
        EXPECT_EQ(QFileInfo(info.path()).permissions() & 0x0077, 0);
        // ".." gives no usable file name, so extraction raises.
        EXPECT_THROW(container.ExtractFileTemp(QStringLiteral("plus0.gif"), QStringLiteral("..")),
                     EStreamError);
        EXPECT_EQ(QFileInfo(container.ExtractFileTemp(QStringLiteral("missing.gif"), QStringLiteral("m.gif")))
                      .size(),
                  0);
    }
    // The copy is removed together with the container that made it.
    EXPECT_FALSE(QFileInfo::exists(copy));
}
