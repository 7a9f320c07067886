/*
 * Routes the text of "caption" elements to the innermost caption owner. Element readers push their
 * caption on entry and pop it on exit, and a caption start tag lets HandleText fill it until the
 * next caption tag.
 */
#include "project/model/QZCaptionReader.h"

#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

void TQZCaptionReader::Clear()
{
    FCurrent = nullptr;
    FStack.Clear();
    FReadingText = false;
}

void TQZCaptionReader::Push(TQZCaption* ACaption)
{
    // The previous caption, null included, is saved so that Pop restores exactly it.
    FStack.Push(FCurrent);
    FCurrent = ACaption;
}

// A file with more end tags than start tags leaves no caption current.
void TQZCaptionReader::Pop()
{
    FCurrent = FStack.Count() > 0 ? FStack.Pop() : nullptr;
}

void TQZCaptionReader::Forget(const QSet<const TQZCaption*>& ACaptions)
{
    if (ACaptions.contains(FCurrent))
        FCurrent = nullptr;
    // Saved captions are dropped as well, so no later Pop hands back a freed one.
    FStack.Forget([&ACaptions](const TQZCaption* ACaption) { return ACaptions.contains(ACaption); });
}

bool TQZCaptionReader::HandleTag(const TQZCustomXMLReader& AReader, const xml::Tokenizer& AParser)
{
    if (AParser.elementID() != xe::Caption)
        return false;
    // End tags, and start tags with no caption current, are still consumed but stop text from
    // being taken.
    if (AParser.kind() != xml::PieceKind::StartTag || !FCurrent) {
        FReadingText = false;
        return true;
    }
    const QStringView translate = AReader.RetrieveAttributeView(AParser, xa::Translate);
    FCurrent->SetTranslate(translate.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0);
    // Emptied first, so a caption element without text leaves an empty caption rather than the old
    // value.
    FCurrent->SetValue(QString());
    FReadingText = true;
    return true;
}

void TQZCaptionReader::HandleText(const xml::Tokenizer& AParser)
{
    if (FReadingText && FCurrent)
        FCurrent->SetValue(AParser.text());
}
