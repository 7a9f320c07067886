// Reads arbitrary bytes as a project file into a descriptor, once more as a re-read,
// writes the project back and clears it, then reads them as a style sheet and writes
// that. Read errors are expected; crashes, leaks and hangs are not.
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectXMLReader.h"
#include "project/styles/QZStyleSheetDocument.h"
#include "project/styles/QZStyleSheetXMLReader.h"
#include "project/xml/QZXMLSource.h"

#include <cstdint>

namespace {

bool ReadProject(TQZProjectDescriptor& AProject, const QByteArray& AInput, TQZXmlProjectLoadMode AMode)
{
    TQZXmlProjectReader reader;
    reader.SetProjectDescriptor(&AProject);
    reader.SetXMLSource(AProject.MainXMLSource());
    reader.SetLoadMode(AMode);
    delphi::TMemoryStream stream(AInput);
    try {
        return reader.ParseStream(stream);
    } catch (const EQZException&) {
        return false;
    }
}

void Project(const QByteArray& AInput)
{
    TQZProjectDescriptor project(nullptr);
    if (!ReadProject(project, AInput, qzlmDefault))
        return;
    project.MainXMLSource()->SetStates(TQZXMLSourceStates{qzxsRereadProject});
    const bool reread = ReadProject(project, AInput, qzlmReread);
    project.MainXMLSource()->SetStates({});
    if (!reread)
        return;
    try {
        project.ClearProjectXML();
        project.CreateProjectXML();
    } catch (const EQZException&) {
    }
    project.Clear();
}

void StyleSheet(const QByteArray& AInput)
{
    TQZStyleSheetDocument sheet;
    TQZStyleSheetXMLReader reader(sheet.Styles(), sheet.TableStyles(), sheet.ImageStyles());
    reader.SetXMLSource(sheet.Environment().MainXMLSource());
    delphi::TMemoryStream stream(AInput);
    try {
        reader.ParseStream(stream);
        sheet.BuildXML();
    } catch (const EQZException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    Project(input);
    StyleSheet(input);
    return 0;
}
