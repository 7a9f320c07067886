/*
 * Three commands read IPP image files: ipp-info prints the version byte, sizes, parameters,
 * hotspots and objects; ipp-text writes the image's texts to XML; ipp-import reads translated
 * texts back from XML and saves the whole image to a new file. Each command loads its file through
 * LoadIppFile, which reads the file fully into memory before the image parses it. Each command
 * reads its arguments by index, so the counts in kIppCommands must cover every index it uses.
 */
#include "tools/fmtdrv/Command.h"

#include "core/delphi/FileStream.h"
#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"
#include "platform/codepage/Windows1252.h"

namespace {

using platform::codepage::windows1252::decode;

// The version is the file's first raw byte, taken before the image parses the stream. It is left
// untouched when AVersion is null or the file is empty.
std::unique_ptr<TPIImage> LoadIppFile(const QString& AFileName, quint8* AVersion = nullptr)
{
    delphi::TMemoryStream stream;
    stream.LoadFromFile(AFileName);
    if (AVersion && stream.Size() > 0)
        *AVersion = quint8(stream.Memory().at(0));
    auto image = std::make_unique<TPIImage>(1, 1);
    image->LoadFromStream(stream, true, true);
    return image;
}

// Names and hints are decoded from Windows-1252. The rect is left,top,right,bottom with right =
// left + width: an object at 10,20 of size 30x5 prints rect 10,20,40,25.
void PrintIppEntry(const char* AKind, const TPIBase& AObject, QTextStream& out)
{
    out << AKind << ' ' << AObject.StreamClassName() << ' ' << decode(AObject.DisplayName()) << " id "
        << AObject.ObjectID << " rect " << AObject.Left() << ',' << AObject.Top() << ','
        << AObject.Left() + AObject.Width() << ',' << AObject.Top() + AObject.Height() << " hint "
        << decode(AObject.Hint()) << '\n';
}

int PrintIppInfo(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    quint8 version = 0;
    const auto image = LoadIppFile(arguments[0], &version);
    out << "version " << int(version) << '\n';
    out << "size " << image->Width() << 'x' << image->Height() << '\n';
    // "size" is the image's own width and height; "stored" is the size of its PaintDIB composite.
    out << "stored " << image->PaintDIB.Width() << 'x' << image->PaintDIB.Height() << '\n';
    for (int i = 0; i < image->Params.Count(); ++i)
        out << "param " << decode(image->Params.Get(i)) << '\n';
    // Hotspots are listed before objects, and each group is in index order.
    for (int i = 0; i < image->HotspotCount(); ++i)
        PrintIppEntry("hotspot", *image->Hotspot(i), out);
    for (int i = 0; i < image->ObjectCount(); ++i)
        PrintIppEntry("object", *image->Object(i), out);
    return 0;
}

int ExportIppText(const QStringList& arguments, QTextStream&, QTextStream&)
{
    LoadIppFile(arguments[0])->SaveTextToXML(arguments[1]);
    return 0;
}

int ImportIppText(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const auto image = LoadIppFile(arguments[0]);
    // The printed number is LoadTextFromXML's result, which the table's help calls the match
    // count. The image is then written whole to the third argument, opened with fmCreate.
    out << image->LoadTextFromXML(arguments[1]) << '\n';
    delphi::TFileStream target(arguments[2], delphi::fmCreate);
    image->SaveToStream(target);
    return 0;
}

const Command kIppCommands[] = {
    {"ipp-info", "<file.ipp>    version, sizes, parameters, hotspots and objects of an image", 1, 1,
     PrintIppInfo},
    {"ipp-text", "<file.ipp> <out.xml>    the image's texts for translation", 2, 2, ExportIppText},
    {"ipp-import", "<file.ipp> <in.xml> <out.ipp>    translated texts in; prints the match count", 3, 3,
     ImportIppText},
};

} // namespace

std::span<const Command> IppCommands()
{
    return kIppCommands;
}
