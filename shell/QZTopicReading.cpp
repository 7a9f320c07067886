/*
 * Reads topic XML into a topic control and applies a project's style classes to a document. The
 * reader fills a scratch header document and the control's own document through one record; the
 * short overload discards the title and keywords.
 */
#include "shell/QZTopicReading.h"

#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClassCollection.h"
#include "topic/QZXML.h"
#include "topic/view/QZRichView.h"

bool ReadTopicTitleAndKeywords(delphi::TStream& AStream, TQZRichView& AView, QString& AKeywords,
                               QString& ATitle)
{
    // The header document lives only for this call.
    TQZTopicDocument header;
    TQZXmlTopicRecord record;
    record.HEADER = &header;
    record.TEXT = &AView.Document();
    TQZXML converter;
    bool read = false;
    // A topic that cannot be read shows as an empty document.
    try {
        read = converter.ReadTopic(&AStream, QString(), record);
    } catch (const std::exception&) {
        read = false;
    }
    // A false result and an exception both end here.
    if (!read) {
        AView.Clear();
        return false;
    }
    AKeywords = record.HelpKeywords;
    ATitle = record.Title;
    return true;
}

bool ReadTopicTitleAndKeywords(delphi::TStream& AStream, TQZRichView& AView)
{
    QString keywords;
    QString title;
    return ReadTopicTitleAndKeywords(AStream, AView, keywords, title);
}

void ApplyProjectStyles(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument)
{
    TQZProjectDescriptor& project = ADAL.Project();
    delphi::TStringList styles;
    delphi::TStringList tables;
    delphi::TStringList images;
    project.FillStyleList(styles, false);
    project.FillTableStyleList(tables, false);
    project.FillImageStyleList(images, false);
    // Text styles go first, then tables and images together.
    ADocument.UpdateStyles(&styles, smScreen);
    ADocument.UpdateTablesAndPictures(&tables, &images, smScreen);
}
