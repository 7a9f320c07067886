// Reads arbitrary bytes as a table-of-contents file into a project's tables of contents,
// writes them back, and reads the same bytes as a fragment into one node. Read errors
// are expected; crashes, leaks and hangs are not.
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTocXMLReader.h"
#include "project/model/QZTopicRef.h"

#include <cstdint>

namespace {

void Project(const QByteArray& AInput)
{
    TQZProjectDescriptor project(nullptr);
    TQZTocXMLReader reader;
    reader.Handler().SetProject(&project);
    reader.SetXMLSource(project.MainXMLSource());
    try {
        delphi::TMemoryStream stream(AInput);
        reader.ParseStream(stream);
        project.ClearProjectXML();
        project.CreateProjectXML();
    } catch (const EQZException&) {
    }
}

void Fragment(const QByteArray& AInput)
{
    TQZTopicRef fragment(QByteArray("fragment"));
    TQZTocXMLReader reader;
    reader.Handler().SetBaseTopicRef(&fragment);
    try {
        delphi::TMemoryStream stream(AInput);
        reader.ParseStream(stream);
    } catch (const EQZException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Project(input);
    Fragment(input);
    return 0;
}
