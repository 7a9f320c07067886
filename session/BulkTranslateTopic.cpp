/*
 * Translates one topic file by machine translation. The file's XML is loaded and reshaped so that
 * words to translate stand as text and words to keep sit in attributes, and its document element
 * alone goes out as XML. The reply must parse with the root "topic". Its protection wrappers are
 * removed, it is reshaped back, and it replaces the document element in the loaded document, so
 * whatever stood around the root stays. The file must accept StartModify before it is written, and
 * the project is marked changed only after the write succeeds.
 */
#include "session/BulkTranslateTopic.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/xml/XmlDocument.h"

namespace {

const QString kTranslatedTopicRoot = QStringLiteral("topic");
// Holds a meta description's text in the file, and the text of a-keyword and var elements while
// they are out for translation.
const QString kKeptTextAttribute = QStringLiteral("value");
const QString kKeywordTextElement = QStringLiteral("para");
// The element by which machine translation protects words; it has no place in a topic file.
const QString kProtectionElement = QStringLiteral("qzprtct");

bool IsMetaDescription(const xml::Element& AElement)
{
    // Only the name attribute's value ignores case, so "Description" counts too; the element name
    // must be exactly "meta".
    return AElement.name() == u"meta" &&
           AElement.attribute(u"name").compare(QStringLiteral("description"), Qt::CaseInsensitive) == 0;
}

bool KeepsTextOutOfTranslation(const xml::Element& AElement)
{
    return AElement.name() == u"a-keyword" || AElement.name() == u"var";
}

bool IsTextNode(const xml::Node& ANode)
{
    return ANode.kind() == xml::NodeKind::Text || ANode.kind() == xml::NodeKind::CData;
}

// The element's own text taken out of it; its child elements and the line layout between
// them stay.
QString TakeOwnTextOf(xml::Element& AElement)
{
    QString text;
    // The index stays put after a removal because the next child slides into its place; children
    // "Hi", <b/>, "\n", "there" give "Hithere" and leave <b/> and "\n".
    for (int index = 0; index < AElement.childCount();) {
        const xml::Node& child = *AElement.child(index);
        if (IsTextNode(child) && !child.isBlank()) {
            text += child.value();
            AElement.takeNode(index);
        } else {
            ++index;
        }
    }
    return text;
}

void PutOwnTextInto(xml::Element& AElement, const QString& AText)
{
    // An empty text adds no node, so an element that had no text gets none back.
    if (!AText.isEmpty())
        AElement.insertNode(0, std::make_unique<xml::Node>(xml::NodeKind::Text, AText));
}

xml::Element* FirstChildElementOf(const xml::Element& AElement)
{
    // Only element children count, so leading text or blank lines do not hide the first element.
    const QList<xml::Element*> children = AElement.elements();
    return children.isEmpty() ? nullptr : children.first();
}

// Replaces every protection element below AElement by what it holds.
void UnwrapProtectionBelow(xml::Element& AElement)
{
    for (int index = 0; index < AElement.childCount();) {
        xml::Node* child = AElement.child(index);
        if (child->kind() != xml::NodeKind::Element) {
            ++index;
            continue;
        }
        auto* element = static_cast<xml::Element*>(child);
        if (element->name() != kProtectionElement) {
            UnwrapProtectionBelow(*element);
            ++index;
            continue;
        }
        // What the wrapper held is looked at next, nested wrappers included.
        const std::unique_ptr<xml::Node> wrapper = AElement.takeNode(index);
        auto& wrapped = static_cast<xml::Element&>(*wrapper);
        // Each child taken from the front of the wrapper goes to the next place, so
        // <qzprtct>a<b/></qzprtct> becomes a then <b/> in the wrapper's place; the emptied wrapper
        // is freed when this pass ends.
        for (int at = index; wrapped.childCount() > 0; ++at)
            AElement.insertNode(at, wrapped.takeNode(0));
    }
}

void PrepareTopicElementOut(xml::Element& AElement)
{
    if (IsMetaDescription(AElement)) {
        // setText replaces whatever text the meta held, and removing the attribute leaves the
        // value only as text.
        AElement.setText(AElement.attribute(kKeptTextAttribute));
        AElement.removeAttribute(kKeptTextAttribute);
    } else if (AElement.name() == u"keyword") {
        const QString text = TakeOwnTextOf(AElement);
        // The para is inserted first so that Back finds it as the keyword's first child element;
        // the keyword's child elements and blank layout stay after it.
        auto para = std::make_unique<xml::Element>(kKeywordTextElement);
        para->setText(text);
        AElement.insertNode(0, std::move(para));
    } else if (KeepsTextOutOfTranslation(AElement)) {
        // Even an empty text sets the attribute: <var/> becomes <var value=""/>, and Back then
        // puts no text back.
        AElement.setAttribute(kKeptTextAttribute, TakeOwnTextOf(AElement));
    }
}

void PrepareTopicElementBack(xml::Element& AElement)
{
    if (IsMetaDescription(AElement)) {
        // All text below the meta, whatever markup the reply put around it, becomes the value; the
        // empty setText then clears the text.
        AElement.setAttribute(kKeptTextAttribute, TranslatedText(AElement));
        AElement.setText(QString());
    } else if (AElement.name() == u"keyword") {
        xml::Element* para = FirstChildElementOf(AElement);
        // Without a leading para the keyword is left as the reply has it.
        if (!para || para->name() != kKeywordTextElement)
            return;
        const QString text = TranslatedText(*para);
        AElement.removeElement(para);
        PutOwnTextInto(AElement, text);
    } else if (KeepsTextOutOfTranslation(AElement) && AElement.hasAttribute(kKeptTextAttribute)) {
        const QString text = AElement.attribute(kKeptTextAttribute);
        AElement.removeAttribute(kKeptTextAttribute);
        PutOwnTextInto(AElement, text);
    }
}

void PrepareTopicElementsBelow(xml::Element& AElement, TTopicPreparation ADirection)
{
    // Preparing a child changes only that child's own children, so the index over AElement's
    // children stays valid; AElement itself is never prepared.
    for (int index = 0; index < AElement.childCount(); ++index) {
        xml::Node* child = AElement.child(index);
        if (child->kind() != xml::NodeKind::Element)
            continue;
        auto& element = static_cast<xml::Element&>(*child);
        if (ADirection == TTopicPreparation::Out)
            PrepareTopicElementOut(element);
        else
            PrepareTopicElementBack(element);
        // On Out the recursion also walks the new para, which matches none of the cases.
        PrepareTopicElementsBelow(element, ADirection);
    }
}

TTopicTranslation TopicTranslationFailed(const QString& AError, int ACode = 0)
{
    TTopicTranslation result;
    result.Error = AError;
    result.Code = ACode;
    return result;
}

// The document element alone, as the text that goes to the service.
QString DocumentElementText(xml::Document& ADocument)
{
    xml::Document alone;
    // The root leaves ADocument, which keeps its prolog and gets a root again only when the
    // translation is put in.
    alone.setRoot(ADocument.takeRoot());
    return QString::fromUtf8(alone.save());
}

} // namespace

QString TranslatedText(const xml::Element& AElement)
{
    QString text;
    for (int index = 0; index < AElement.childCount(); ++index) {
        const xml::Node& child = *AElement.child(index);
        if (IsTextNode(child))
            text += child.value();
        else if (child.kind() == xml::NodeKind::Element)
            text += TranslatedText(static_cast<const xml::Element&>(child));
    }
    return text;
}

void PrepareTopicDocument(xml::Element& ARoot, TTopicPreparation ADirection)
{
    // Unwrapping comes first so that a keyword's para is its first child element even when the
    // service wrapped it.
    if (ADirection == TTopicPreparation::Back)
        UnwrapProtectionBelow(ARoot);
    PrepareTopicElementsBelow(ARoot, ADirection);
}

TTopicTranslation TranslateTopicFile(TQZDataAbstractionLayer& AStore, const QString& AFileName,
                                     const TBulkTranslateCall& ATranslate)
{
    IQZFile* file = nullptr;
    std::unique_ptr<delphi::TStream> stream;
    if (AStore.FileGet(AFileName, file) != qzrcOk || !file ||
        file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
        return TTopicTranslation();
    stream->SetPosition(0);
    xml::Document document;
    if (!document.load(stream->ReadAll()))
        return TopicTranslationFailed(QStringLiteral("Error when parsing topic XML file: ") + AFileName);
    PrepareTopicDocument(*document.root(), TTopicPreparation::Out);
    const QString source = DocumentElementText(document);

    const TBulkTranslateReply reply = ATranslate(source, true);
    if (!reply.Success) {
        TTopicTranslation failed = TopicTranslationFailed(reply.Error, reply.Code);
        // The request went out, so it counts although it failed.
        failed.Requested = true;
        return failed;
    }
    TTopicTranslation result;
    result.Requested = true;
    xml::Document translation;
    if (!translation.load(reply.Text.toUtf8()) || translation.root()->name() != kTranslatedTopicRoot) {
        result.Error = QStringLiteral("Error when parsing the translation returned from DeepL: ") + AFileName;
        return result;
    }
    PrepareTopicDocument(*translation.root(), TTopicPreparation::Back);

    // Nothing in the file has changed yet when this fails, so the topic stays as it was.
    if (file->StartModify() != qzrcOk) {
        result.Error = delphi::Format(QStringLiteral("File \"%s\" could not be created. Reason: %s"),
                                      {AFileName, file->GetWriteDenyReason()});
        return result;
    }
    document.setRoot(translation.takeRoot());
    // The stamp would outrank the file's new time, and the translation would look as old as
    // the text it replaced.
    document.root()->removeAttribute(u"modified");
    delphi::TMemoryStream written(document.save());
    // One time serves both the file's last-modified stamp and the write, so they agree.
    const delphi::TDateTime now = delphi::Now();
    file->SetLastModified(now);
    if (file->WriteDataStream(written, now) != qzrcOk) {
        result.Error = delphi::Format(QStringLiteral("File \"%s\" could not be created. Reason: %s"),
                                      {AFileName, file->GetWriteDenyReason()});
        return result;
    }
    // The project is marked changed only once the file holds the translation.
    AStore.ProjectModify(true);
    result.Written = true;
    return result;
}
