#pragma once

#include "session/NodeType.h"

#include <QString>
#include <functional>
#include <vector>

class TCompareNode;
class TSessionModel;

// One machine translation of a text: a whole topic or a batch of entries as topic XML
// (AIsXML), else plain text. On failure Text is the source, Error "Translation failed" with
// the service's message added when there is one, and Code the service's status (0 when the
// request never got an answer).
struct TBulkTranslateReply
{
    bool Success = false;
    int Code = 0;
    QString Text;
    QString Error;
};

// The session lies below machine translation, so whoever can translate installs the call.
using TBulkTranslateCall = std::function<TBulkTranslateReply(const QString& ASource, bool AIsXML)>;

// What one run did: requests sent (batches and topics), batch entries translated, topics
// written and failures (failed batches and failed topics).
struct TBulkTranslateCounts
{
    int Requests = 0;
    int Entries = 0;
    int Topics = 0;
    int Failed = 0;
};

// The entries of a run on the translation side (the last one). AAll takes every node of
// the tree, in tree order, of a translatable kind that exists on the side, instead of
// ASelection; AFlaggedOnly leaves out nodes without "Translation required" on the side.
std::vector<TCompareNode*> BulkTranslateWorkList(const TSessionModel& ASession,
                                                 const std::vector<TCompareNode*>& ASelection, bool AAll,
                                                 bool AFlaggedOnly);

// Translates the entries in order: captions, builds, variables and config strings in batches
// of at most 51, each topic file on its own after the pending batch. Absent and protected
// ("Complete") entries are skipped. A batch's entries are numbered 1 on; a reply that does
// not parse, names a number outside the batch or one twice changes nothing of that batch,
// and an empty translation of a text is not stored. A topic is written only when its
// translation parses with the root "topic"; what stands before its root stays as it was.
// A failed topic is reported as an error message and the run goes on; a failed batch only
// counts. A 403 or 456 ends the run after its message, since every later request would fail
// alike. Progress and Cancel go through the long-operation hooks; Cancel sends nothing
// more, not even the pending batch; the changed sections are read again at the end however
// the run ends. With ARemoveTranslateFlag a translated entry loses its "Translation
// required" mark.
TBulkTranslateCounts BulkTranslate(TSessionModel& ASession, const std::vector<TCompareNode*>& AWorkList,
                                   bool ARemoveTranslateFlag, const TBulkTranslateCall& ATranslate);
