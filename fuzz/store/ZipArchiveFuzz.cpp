#include "core/QZStringList.h"
#include "core/delphi/MemoryStream.h"
#include "project/store/QZZipArchive.h"

#include <exception>

// A compressed project comes from anywhere: its image must list and extract
// without crashing, and never hand out a name outside its root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        TQZZipArchive archive(QString(), kZipModeCreateExclusive, true);
        delphi::TMemoryStream image(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        archive.MemoryLoadFromStream(image);
        TQZStringList names;
        archive.GetListOfFiles(names);
        for (int index = 0; index < names.Count(); ++index) {
            const QString name = names.Strings(index);
            if (name.startsWith(u'/') || name.split(u'/').contains(QStringLiteral("..")))
                __builtin_trap();
            delphi::TMemoryStream entry;
            try {
                archive.ExtractToStream(name, entry);
            } catch (const std::exception&) {
                // A damaged entry may refuse to extract; the others still must.
            }
        }
        archive.GetMetaInformation(QStringLiteral("checksum of a.xml"));
    } catch (const std::exception&) {
        // Images that are no archive are refused with an exception.
    }
    return 0;
}
