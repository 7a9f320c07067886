/*
 * Decides per object type whether a topic link item's target exists, and wraps that check in a
 * handler for the topic control. Embedded topics are checked by reading the snippet through
 * LoadSnippet. A nested check that runs during that read finds a static TSnippetChain listing the
 * names being read, so a repeated name or a chain reaching MaxSnippetDepth sets the recursion
 * flag. TSnippetChainScope creates and drops the chain at the outermost check, and TChainEntry
 * keeps the name list in step with the nesting.
 */
#include "shell/QZLinkVerification.h"

#include "core/QZStrUtils.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZSnippetControl.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

#include <QStringList>
#include <optional>

namespace {

// Each built-in build is a line "\r\nNAME=description"; BuildsKnown searches for "\r\nNAME=", so a
// name matches only a whole key: "PDF" is found, "PD" is not.
const QString kBuiltInBuilds =
    QStringLiteral("\r\nCHM=HTML Help (.CHM)\r\nHTML=Webhelp\r\nPDF=Adobe PDF\r\nHXS=VStudio "
                   "Help\r\nPRINT=Print Manual\r\nEBOOK=e-Book");

// The topics being read as snippets, outermost first, while a check of an embedded topic
// runs; the flag records a snippet that embeds itself.
struct TSnippetChain
{
    QStringList Names;
    // Snippets being read inside one another.
    int Depth = 0;
    bool Recursion = false;
};

// Function-local static: one chain shared by nested checks, empty between outermost checks.
std::optional<TSnippetChain>& SnippetChain()
{
    static std::optional<TSnippetChain> chain;
    return chain;
}

// The outermost check owns the chain; it is dropped also when reading or rendering
// raises, so that the next check starts afresh.
class TSnippetChainScope
{
public:
    // FOwner is true only when no chain exists yet, that is, for the outermost check.
    TSnippetChainScope() : FOwner(!SnippetChain())
    {
        if (FOwner)
            SnippetChain().emplace();
    }
    ~TSnippetChainScope()
    {
        if (FOwner)
            SnippetChain().reset();
    }
    TSnippetChainScope(const TSnippetChainScope&) = delete;
    TSnippetChainScope& operator=(const TSnippetChainScope&) = delete;

    TSnippetChain& Chain() { return *SnippetChain(); }

private:
    bool FOwner;
};

// Takes a name off the chain when the scope ends, however it ends.
class TChainEntry
{
public:
    TChainEntry(TSnippetChain& AChain, const QString& AName, bool ASnippet)
        : FChain(AChain), FName(AName), FSnippet(ASnippet)
    {
        FChain.Names.append(AName);
        // Only snippet entries add to Depth; the checking topic's own name adds nothing.
        FChain.Depth += FSnippet ? 1 : 0;
    }
    ~TChainEntry()
    {
        // lastIndexOf removes the most recent entry of this name, which matches the nesting order
        // even when a name appears twice.
        if (const qsizetype index = FChain.Names.lastIndexOf(FName); index >= 0)
            FChain.Names.removeAt(index);
        FChain.Depth -= FSnippet ? 1 : 0;
    }
    TChainEntry(const TChainEntry&) = delete;
    TChainEntry& operator=(const TChainEntry&) = delete;

private:
    TSnippetChain& FChain;
    QString FName;
    bool FSnippet;
};

bool TopicTargetExists(TQZDataAbstractionLayer& ADAL, const QString& ATarget, const QString& AFile)
{
    // An empty target, or a target in another file (F set), counts as existing without a lookup.
    return ATarget.isEmpty() || !AFile.isEmpty() || ADAL.Project().TopicExists(ATarget);
}

// Errors while looking leave the item valid.
bool BuildsKnown(TQZDataAbstractionLayer& ADAL, const TQZLinkRef& ALink)
{
    const TQZLink* object = ALink.Link();
    // Fewer than two data fields, or a kind other than IF or IFNOT, leaves the item valid.
    if (!object || object->Data.Count() < 2)
        return true;
    const QString kind = object->Data[0];
    if (kind != QLatin1String("IF") && kind != QLatin1String("IFNOT"))
        return true;
    try {
        const QString known =
            kBuiltInBuilds + QStringLiteral("\r\n") + ADAL.Project().GetCustomBuilds().toUpper();
        // Every comma-separated name, trimmed and uppercased, must be known. Example: Data[1]
        // "pdf, mybuild" needs "\r\nPDF=" (built in) and "\r\nMYBUILD=" among the custom builds.
        for (const QString& name : object->Data[1].split(QLatin1Char(','))) {
            if (!known.contains(QStringLiteral("\r\n") + name.trimmed().toUpper() + QLatin1Char('=')))
                return false;
        }
    } catch (const std::exception&) {
        return true;
    }
    return true;
}

bool EmbeddedTopicValid(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument, TQZLink& ALink,
                        const QString& ATopicName)
{
    TSnippetChainScope scope;
    TSnippetChain& chain = scope.Chain();
    bool valid = false;
    {
        // The checking topic's own name goes on the chain first, so a snippet that embeds that
        // topic is caught.
        TChainEntry holder(chain, ATopicName, false);
        QString target = ALink.DataValue(QStringLiteral("T"));
        QString source;
        // "src::name" splits into source "src" and target "name"; a bare name ending in ".pdf"
        // gets the source "file".
        if (const qsizetype separator = target.indexOf(QLatin1String("::")); separator >= 0) {
            source = target.left(separator);
            target = target.mid(separator + 2);
        } else if (ExtractFileExtEx(target).compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0) {
            source = QStringLiteral("file");
        }
        // A deep chain of distinct snippets counts as a recursion, so that no crafted
        // chain can exhaust the stack.
        if (target.isEmpty() || chain.Names.contains(target, Qt::CaseInsensitive) ||
            chain.Depth >= MaxSnippetDepth) {
            // Nothing clears Recursion while the chain lives, so once it is set every snippet
            // check out to the outermost one returns false.
            chain.Recursion = true;
        } else {
            TChainEntry entry(chain, target, true);
            valid = LoadSnippet(ADAL, ADocument, ALink, source, target);
        }
    }
    // Read after holder is gone but while the scope still owns the chain, so a flag set by a
    // nested check during LoadSnippet is seen here.
    return valid && !chain.Recursion;
}

} // namespace

void VerifyLinkTarget(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument,
                      rv::TCustomRVItemInfo& AItem, bool& AValid, bool AFullCheck, const QString& ATopicName)
{
    TQZLinkRef link(AItem);
    switch (link.ObjectType()) {
    case otTopicLink:
        AValid =
            TopicTargetExists(ADAL, link.DataValue(QStringLiteral("T")), link.DataValue(QStringLiteral("F")));
        break;
    case otPicture:
        // Each hotspot gets its validity from the picture's own T and F values; AValid is left as
        // it was.
        if (TQZLink* object = link.Link(); object && object->Hotspots) {
            const bool topicValid = TopicTargetExists(ADAL, link.DataValue(QStringLiteral("T")),
                                                      link.DataValue(QStringLiteral("F")));
            for (const auto& hotspot : *object->Hotspots)
                hotspot->IsValidHotspot = hotspot->HotspotType != htTopicLink || topicValid;
        }
        break;
    case otVideo: {
        const QString movie = link.DataValue(QStringLiteral("MOVIE"));
        // A movie containing "//" is accepted as is; otherwise it must be found, since with "%"
        // FindFileInSearchPath returns the name unchanged when nothing is found.
        AValid = movie.contains(QLatin1String("//")) ||
                 FindFileInSearchPath(ADAL, movie, QStringLiteral("%")) != movie;
        break;
    }
    case otIfdef:
        AValid = !AFullCheck || BuildsKnown(ADAL, link);
        break;
    case otEmbeddedTopic:
        // Without a full check, or without a link object, the item stays valid.
        AValid = !AFullCheck || !link.Link() || EmbeddedTopicValid(ADAL, ADocument, *link.Link(), ATopicName);
        break;
    case otToggle: {
        const QString id = link.ID();
        // An ID containing "%>" is accepted unchecked; otherwise FindID must return this very
        // item, so another item with the same ID found instead makes this one invalid.
        AValid = id.isEmpty() || id.contains(QLatin1String("%>")) || ADocument.FindID(nullptr, id) == &AItem;
        break;
    }
    default:
        break;
    }
}

TQZLinkRequest VerifyLinkHandler(TQZDataAbstractionLayer& ADAL, bool AFullCheck)
{
    // ADAL is captured by reference, so the store must outlive the handler. The topic name passed
    // is empty.
    return [&ADAL, AFullCheck](QObject* Sender, rv::TCustomRVItemInfo* Item, bool& Valid) {
        auto* document = qobject_cast<TQZTopicDocument*>(Sender);
        if (document && Item)
            VerifyLinkTarget(ADAL, *document, *Item, Valid, AFullCheck, QString());
    };
}
