// topiccmp <a.xml> <b.xml>: compares the text of two topic files paragraph by paragraph as
// the topic editor's difference bar does and prints one line per record: its number, the
// attributes found equal and whether it is a paragraph only the second file has.

#include "core/delphi/FileStream.h"
#include "editor/core/QZCompareList.h"
#include "editor/core/QZTopicXmlCodec.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZTopicStartup.h"
#include "topic/QZXML.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

namespace {

// Reads the topic's text into AText, with its header going into a throwaway document. A false
// return or an exception from opening or reading leaves an error message, which is written with
// the file name before false is returned.
bool ReadText(const QString& AFileName, TQZTopicDocument& AText, QTextStream& AErrors)
{
    TQZTopicDocument header;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &AText;
    QString error;
    try {
        delphi::TFileStream stream(AFileName, delphi::fmOpenRead | delphi::fmShareDenyWrite);
        if (ReadTopicXml(stream, record, nullptr, error))
            return true;
    } catch (const std::exception& exception) {
        error = QString::fromUtf8(exception.what());
    }
    AErrors << AFileName << ": " << error << Qt::endl;
    return false;
}

QString Attributes(TQZCompareAttribs AEqual)
{
    QStringList names;
    if (AEqual.Contains(eqText))
        names << QStringLiteral("text");
    if (AEqual.Contains(eqFormat))
        names << QStringLiteral("format");
    if (AEqual.Contains(eqData))
        names << QStringLiteral("data");
    // When no attribute is equal, "-" is printed.
    return names.isEmpty() ? QStringLiteral("-") : names.join(u',');
}

// Prints records depth-first, with each nested list right after its parent record.
void Print(const TQZCompareList& AList, const QString& APrefix, QTextStream& AOut)
{
    for (int index = 0; index < AList.Count(); ++index) {
        const TQZCompareRec& rec = AList[index];
        // Numbers are 1-based and dotted by nesting: the third record under record 2 is "2.3".
        const QString number = APrefix + QString::number(index + 1);
        AOut << number << " eq=" << Attributes(rec.Equal) << " shift=" << (rec.ShiftRight ? 1 : 0)
             << Qt::endl;
        if (rec.SubRVData)
            Print(*rec.SubRVData, number + u'.', AOut);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Documents need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitializeTopicUnit();
    QTextStream out(stdout);
    QTextStream errors(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Exactly two file names are needed; otherwise the usage is printed and the exit code is 2.
    if (arguments.size() != 2) {
        errors << "usage: topiccmp <a.xml> <b.xml>" << Qt::endl;
        return 2;
    }
    TQZTopicDocument first;
    TQZTopicDocument second;
    // If the first file fails, the second is not read; either failure exits with 1.
    if (!ReadText(arguments[0], first, errors) || !ReadText(arguments[1], second, errors))
        return 1;
    // The records printed are the first file's, after the comparison. The second file's list is a
    // temporary that is freed at the end of its statement.
    const std::unique_ptr<TQZCompareList> list = BuildRVComparisonStruct(first.RVData());
    CompareRVComparisonStruct(*list, *BuildRVComparisonStruct(second.RVData()), false);
    Print(*list, QString(), out);
    return 0;
}
