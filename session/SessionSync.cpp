/*
 * Plans and runs the copying of a compare session's left side onto its right. CollectSync walks
 * the compared tree and picks the entries whose kind is switched on and whose rule asks for a
 * copy. It also builds an HTML report with one heading per part. Synchronize first compares the
 * tree again by time stamp or content as the options choose, then collects the plan. It copies
 * each planned entry with DoCopySide inside a long operation and appends any failures to the
 * report. The kParts table ties each node kind to its heading, option, rule and link prefix.
 */
#include "session/SessionSync.h"

#include "core/QZHooks.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "core/delphi/Rounding.h"
#include "session/SessionEntryCopy.h"
#include "session/SessionModel.h"

#include <QScopeGuard>

namespace {

// Put in front of every report by Synchronize, above the first heading.
const QString kImportant = QStringLiteral("<div style=\"background:#FFFFD0;border:1px solid "
                                          "#000;padding:4px;border-radius:0.3em;margin-bottom:12pt\">"
                                          "<b>Important:</b> Automatic synchronzation can trigger "
                                          "<i>massive</i> changes. If anything went wrong you can "
                                          "revert the changes by closing this session without saving.</div>");
const QString kExcluded = QStringLiteral("<p>Excluded, not sychronized.</p>");

// Decides which differing entries are copied: srAlways copies any difference; srTime requires the
// left side to be newer when time stamps are compared; srPresence copies only entries missing on
// one side unless overwriting is on.
enum TSyncRule
{
    srAlways,
    srTime,
    srPresence
};

struct TSyncPart
{
    TNodeType Kind;
    const char* Heading;
    TSessionOption Option;
    TSyncRule Rule;
    // The link prefix of the report line; none for a whole table of contents.
    const char* Prefix;
};

// PartOf takes the first row of a kind. Both TOC rows share heading and option, so they fall under
// one heading. Kinds not listed are never synchronized.
const TSyncPart kParts[] = {
    {ntTocFile, "Table of Contents", coSyncTOC, srTime, nullptr},
    {ntTocItem, "Table of Contents", coSyncTOC, srTime, "TOC"},
    {ntTopicFile, "Topics", coSyncTopics, srTime, "TOPICS"},
    {ntBaggageFile, "Baggage Files", coSyncBaggage, srTime, "BAGGAGE"},
    {ntStyleItem, "Styles", coSyncStyles, srAlways, "CONFIG"},
    {ntBuildItem, "Custom Builds", coSyncBuilds, srPresence, "CONFIG"},
    {ntStatusItem, "Topic Status", coSyncStatus, srPresence, "CONFIG"},
    {ntPathItem, "Search Path", coSyncPath, srAlways, "CONFIG"},
    {ntVariableItem, "Variables", coSyncVariables, srPresence, "CONFIG"},
    {ntHelpContext, "Help Context", coSyncHelpContext, srAlways, "CONFIG"},
    {ntStringItem, "Configuration Strings", coSyncConfig, srPresence, "CONFIG"},
};

const TSyncPart* PartOf(TNodeType AKind)
{
    for (const TSyncPart& part : kParts) {
        if (part.Kind == AKind)
            return &part;
    }
    return nullptr;
}

bool RuleHolds(const TSyncPart& APart, const TTreeData& AData, int ASource, int ATarget,
               TSessionOptions AOptions)
{
    switch (APart.Rule) {
    case srTime: {
        // Without time-stamp comparison any differing entry passes, whatever the times.
        if (!AOptions.Contains(coSyncCompareTimestamp))
            return true;
        const double source = AData.FileTime[size_t(ASource)];
        const double target = AData.FileTime[size_t(ATarget)];
        // A zero time on either side passes. Otherwise the source must be newer: 5.0 against 4.0
        // passes, while 4.0 against 5.0 or equal times do not.
        return source == 0 || target == 0 || source > target;
    }
    case srPresence:
        // Entries absent on one side are always taken; entries present on both sides only with
        // coOverwrite.
        return AOptions.Contains(coOverwrite) || !AData.Present(ASource) || !AData.Present(ATarget);
    default:
        return true;
    }
}

// Every value is escaped from its Unicode text, so no caption can change the report's markup.
QString ReportLine(const TSyncPart& APart, const TCompareNode& ANode, int ASource, int ATarget)
{
    const TTreeData& data = ANode.Data;
    const bool deleted = !data.Present(ASource);
    // An entry absent on the left is a deletion: its right-side caption is shown struck through,
    // with " (deleted)" appended.
    const QString text = data.Caption[size_t(deleted ? ATarget : ASource)].toHtmlEscaped();
    const QString style = deleted ? QStringLiteral("text-decoration: line-through") : QString();
    const QString suffix = deleted ? QStringLiteral(" (deleted)") : QString();
    const QString id = data.ID.toHtmlEscaped();
    // TOC items are indented by tree depth: Level() 3 gives a margin of 1em and Level() 2 none.
    // Their links always use the TOC prefix.
    if (APart.Kind == ntTocItem)
        return delphi::Format(
            QStringLiteral("<p style=\"margin-left:%dem\"><a style=\"%s\" href=\"TOC:%s\">%s</a>%s</p>"),
            {ANode.Level() - 2, style, id, text, suffix});
    return delphi::Format(QStringLiteral("<p><a style=\"%s\" href=\"%s:%s\">%s</a>%s</p>"),
                          {style, QString::fromLatin1(APart.Prefix), id, text, suffix});
}

QString SectionName(TNodeType AKind)
{
    // Maps a node kind through its section header to the name in the progress title; everything
    // outside TOC, topics and baggage is Configuration.
    switch (SectionOf(AKind)) {
    case ntTocHeader:
        return QStringLiteral("TOC");
    case ntTopicHeader:
        return QStringLiteral("Topics");
    case ntBaggageHeader:
        return QStringLiteral("Baggage Files");
    default:
        return QStringLiteral("Configuration");
    }
}

// One entry that could not be synchronized, with the reason.
QString FailureLine(const QString& ACaption, const QString& AReason)
{
    return QStringLiteral("<p>Failed to synchronize <b>%1</b>: %2</p>")
        .arg(ACaption.toHtmlEscaped(), AReason.toHtmlEscaped());
}

} // namespace

TSyncPlan CollectSync(const TSessionModel& ASession, TSessionOptions AOptions)
{
    const int source = ASession.LeftSide();
    const int target = ASession.RightSide();
    TSyncPlan plan;
    QStringList headings;
    for (TCompareNode* node = ASession.Tree().First(); node; node = ASession.Tree().Next(node)) {
        const TTreeData& data = node->Data;
        const TSyncPart* part = PartOf(data.NodeType);
        // Skipped are kinds without a part, entries on neither side, and entries already complete
        // on the target.
        if (!part || !(data.Present(source) || data.Present(target)) || data.Complete[size_t(target)])
            continue;
        const QString heading = QString::fromLatin1(part->Heading);
        const bool switchedOn = AOptions.Contains(part->Option);
        // A heading is added the first time its part is seen, before the remaining checks, so a
        // section whose entries are all equal still shows its heading with nothing below it.
        if (!headings.contains(heading)) {
            headings << heading;
            plan.Report << QStringLiteral("<h2>") + heading + QStringLiteral("</h2>");
            // The exclusion note is decided by the first entry under a heading; rows sharing a
            // heading share their option, so it holds for the whole section.
            if (!switchedOn)
                plan.Report << kExcluded;
        }
        if (!switchedOn || data.IsEqual || !RuleHolds(*part, data, source, target, AOptions))
            continue;
        plan.Nodes.push_back(node);
        // TOC files are planned but get no report line, since their row has no prefix.
        if (part->Prefix)
            plan.Report << ReportLine(*part, *node, source, target);
    }
    return plan;
}

void Synchronize(TSessionModel& ASession, TSessionOptions AOptions, QString& AReport)
{
    const int source = ASession.LeftSide();
    const int target = ASession.RightSide();
    // Comparing again in the mode matching the options makes IsEqual and the times read by
    // CollectSync fit the chosen rule.
    ASession.CompareBy(AOptions.Contains(coSyncCompareTimestamp) ? cfTimestamp : cfContent);
    ASession.DoCompareTree(nullptr);
    TSyncPlan plan = CollectSync(ASession, AOptions);
    plan.Report.prepend(kImportant);
    // The report is complete before any copy runs, so it lists what was planned, not what
    // succeeded.
    AReport = plan.Report.join(u'\n');
    QStringList failures;
    DoStartLongOperation(ASession.Owner, false);
    std::vector<TNodeHandle> handles;
    // Handles are kept instead of node pointers because copying changes the tree; each node is
    // looked up again and skipped when it is gone.
    for (const TCompareNode* node : plan.Nodes)
        handles.push_back(node->Handle());
    // Runs on every exit, also when an exception other than the two caught below leaves the loop.
    // The target side is reloaded from its store and compared again, and the temporary TOC
    // captions are cleared.
    const auto finish = qScopeGuard([&ASession, target] {
        DoEndLongOperation(ASession.Owner);
        ASession.LoadTree(ASession.GetDAL(target), target, AllNodeTypes());
        ASession.DoCompareTree(nullptr);
        ASession.TempDeletedTOCCaptions.Clear();
    });
    for (size_t index = 0; index < handles.size(); ++index) {
        TCompareNode* node = ASession.Tree().Node(handles[index]);
        if (!node)
            continue;
        // The run always finishes: the progress window's stop is not consulted.
        bool proceed = true;
        // The percentage includes the current entry: the second of 8 gives 25.
        DoShowProgress(ASession.Owner, QStringLiteral("Synchronizing... ") + SectionName(node->Data.NodeType),
                       node->Data.Caption[size_t(source)],
                       int(delphi::Round(double(index + 1) * 100.0 / double(handles.size()))), proceed);
        // A failed entry is listed and the run goes on with the next. The caption is taken
        // before the copy, which may take the node out of the tree.
        const TTreeData& data = node->Data;
        const QString caption = data.Caption[size_t(data.Present(source) ? source : target)];
        QString failure;
        try {
            // DoCopySide can report a failure through its last argument or by throwing; both end
            // as the same failure text.
            DoCopySide(ASession, node, source, target, AOptions, &failure);
        } catch (const EQZException& e) {
            failure = e.Message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (!failure.isEmpty())
            failures << FailureLine(caption, failure);
    }
    // Errors get their own heading after the planned entries, one line per failed entry.
    if (!failures.isEmpty())
        AReport += u'\n' + QStringLiteral("<h2>Errors:</h2>") + u'\n' + failures.join(u'\n');
}
