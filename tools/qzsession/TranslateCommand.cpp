/*
 * Implements qzsession translate. A master is opened on the left and a translation on the right of
 * a two-column session, which is then compared. The nodes to translate are a whole section, a list
 * of IDs or, by default, everything, and they go through a DeepL call built from the key, the
 * options and any glossary files. The translation side is saved even if some requests fail, a line
 * of counts is printed, and any failed request makes the exit code 1.
 */
#include "tools/qzsession/TranslateCommand.h"

#include "core/QZHooks.h"
#include "core/json/JSONObject.h"
#include "mt/QZBulkTranslateCall.h"
#include "session/BulkTranslation.h"
#include "session/SessionModel.h"
#include "tools/driver/CommandDriver.h"
#include "tools/driver/DeepLKey.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Maps the --section word to one of the session's section roots; any other word gives null, which
// Translate reports with exit 2.
TCompareNode* SectionRoot(const TSessionModel& ASession, const QString& AKind)
{
    if (AKind == u"toc")
        return ASession.rootTOC;
    if (AKind == u"topics")
        return ASession.rootTopics;
    if (AKind == u"config")
        return ASession.rootConfig;
    return nullptr;
}

// Collects ARoot's descendants in tree order, without ARoot itself. The walk starts at Next(ARoot)
// and stops at the first node after the subtree, or at the end of the tree when
// NextSkippingChildren gives null.
std::vector<TCompareNode*> SectionNodes(const TSessionModel& ASession, const TCompareNode* ARoot)
{
    const TCompareTree& tree = ASession.Tree();
    std::vector<TCompareNode*> nodes;
    const TCompareNode* end = tree.NextSkippingChildren(ARoot);
    for (TCompareNode* node = tree.Next(ARoot); node && node != end; node = tree.Next(node))
        nodes.push_back(node);
    return nodes;
}

// Every node, in tree order, whose ID is one of AIDs; AMissing gets the IDs that name none.
std::vector<TCompareNode*> NodesByID(const TSessionModel& ASession, const QStringList& AIDs,
                                     QStringList& AMissing)
{
    std::vector<TCompareNode*> nodes;
    QStringList missing = AIDs;
    const TCompareTree& tree = ASession.Tree();
    for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
        const auto named = [node](const QString& AID) {
            return TCompareTree::SameID(AID, node->Data.ID);
        };
        // Section roots are never selected, even when their ID matches.
        if (IsSectionRoot(node->Data.NodeType) || std::none_of(AIDs.begin(), AIDs.end(), named))
            continue;
        nodes.push_back(node);
        // An ID leaves the missing list once any node matches it, and one ID can select several
        // nodes. For example, "a,b" with two nodes matching "a" and none matching "b" selects both
        // "a" nodes and reports "b".
        missing.removeIf([node](const QString& AID) { return TCompareTree::SameID(AID, node->Data.ID); });
    }
    AMissing = missing;
    return nodes;
}

int Translate(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QString target = TakeOption(rest, QStringLiteral("--target"));
    const QString source = TakeOption(rest, QStringLiteral("--source"));
    const QString base = TakeOption(rest, QStringLiteral("--base"));
    const QString section = TakeOption(rest, QStringLiteral("--section"));
    const QString ids = TakeOption(rest, QStringLiteral("--ids"));
    const QStringList wordFiles = TakeRepeatedOption(rest, QStringLiteral("--words"));
    const bool all = rest.removeAll(QStringLiteral("--all")) > 0;
    const bool flagged = rest.removeAll(QStringLiteral("--flagged")) > 0;
    const bool removeFlags = rest.removeAll(QStringLiteral("--remove-flags")) > 0;
    // At most one of --all, --section and --ids may be given. --all is used only in this count,
    // because with neither of the other two the whole work list is taken anyway.
    const int choices = int(all) + int(!section.isNull()) + int(!ids.isNull());
    // After the options are removed, exactly two positional arguments must remain, and neither may
    // start with a dash, so an unknown option also gives the usage message.
    if (rest.size() != 2 || rest[0].startsWith(u'-') || rest[1].startsWith(u'-') || target.isEmpty() ||
        choices > 1) {
        err << "qzsession: translate needs a master, a translation and --target <code>, and takes at most "
               "one "
               "of --all, --section and --ids\n";
        return 2;
    }
    // The key is checked before any project is opened.
    const QString key = ToolDeepLKey();
    if (key.isEmpty()) {
        err << "qzsession: no DeepL key; set LINGROVE_DEEPL_KEY or store one as " << DeepLKeySecret() << '\n';
        return 2;
    }
    QZShowMessageHook = [&err](void*, int, const QString& AText) {
        err << "qzsession: " << AText << '\n';
    };
    TSessionModel session;
    session.SetColumnCount(2);
    // Both projects open while the session is marked as updating. Only the translation's result
    // decides whether to go on; the master's result is not checked.
    session.SetIsUpdating(true);
    session.OpenProject(0, QFileInfo(rest[0]).absoluteFilePath(), true);
    const bool opened = session.OpenProject(1, QFileInfo(rest[1]).absoluteFilePath(), false);
    session.SetIsUpdating(false);
    if (!opened)
        return 1;
    // The compare tree is built before the selection, since SectionRoot, SectionNodes and
    // NodesByID all read the session's tree.
    session.DoCompareTree(nullptr);

    std::vector<TCompareNode*> selection;
    if (!section.isNull()) {
        const TCompareNode* root = SectionRoot(session, section);
        if (!root) {
            err << "qzsession: --section is one of toc, topics, config\n";
            return 2;
        }
        selection = SectionNodes(session, root);
    } else if (!ids.isNull()) {
        QStringList missing;
        selection = NodesByID(session, ids.split(u',', Qt::SkipEmptyParts), missing);
        if (!missing.isEmpty()) {
            err << "qzsession: no entry " << missing.join(QStringLiteral(", ")) << '\n';
            return 2;
        }
    }
    IJSONObject config = NewJSONObject();
    config->PutS(QStringLiteral("apikey"), key);
    config->PutS(QStringLiteral("baseurl"), base);
    // The whole work list is taken only when neither --section nor --ids was given. A glossary is
    // built only when at least one --words file was given.
    const TBulkTranslateCounts counts = BulkTranslate(
        session, BulkTranslateWorkList(session, selection, section.isNull() && ids.isNull(), flagged),
        removeFlags,
        DeepLBulkTranslateCall(config, source, target, QString(),
                               wordFiles.isEmpty() ? std::nullopt
                                                   : std::optional(BuildLocalGlossary(wordFiles))));
    // The translation is saved before the counts decide the exit code, so entries from successful
    // requests are kept even when some requests failed.
    if (!session.InternalSave(session.RightSide())) {
        err << "qzsession: cannot save the translation\n";
        return 1;
    }
    out << "requests " << counts.Requests << ", entries " << counts.Entries << ", topics " << counts.Topics
        << ", failed " << counts.Failed << '\n';
    return counts.Failed > 0 ? 1 : 0;
}

const Command kTranslateCommands[] = {
    {"translate",
     "<master> <translation> --target CODE [--source CODE] [--base URL] [--all|--section "
     "toc|topics|config|--ids "
     "ID,...] [--flagged] [--remove-flags] [--words FILE]...",
     2, 40, Translate},
};

} // namespace

std::span<const Command> TranslateCommands()
{
    return kTranslateCommands;
}
