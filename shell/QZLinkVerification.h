#pragma once

#include "topic/QZTopicDocument.h"

#include <QString>

class TQZDataAbstractionLayer;

// Whether the target of a topic's link item exists, for the topic control's verify-link
// event: topic links, the topic-link hotspots of pictures (each hotspot gets its own
// validity, the picture's stays), videos, conditional text (with AFullCheck: its builds
// must be built-in or the project's custom builds), toggles (their ID unique in
// ADocument) and, with AFullCheck, embedded topics, which are then resolved and read
// into the item's embedded control. A snippet that embeds itself, directly or through
// others, or a chain of them deeper than MaxSnippetDepth, invalidates every snippet on
// the chain. Other kinds keep AValid.
void VerifyLinkTarget(TQZDataAbstractionLayer& ADAL, TQZTopicDocument& ADocument,
                      rv::TCustomRVItemInfo& AItem, bool& AValid, bool AFullCheck, const QString& ATopicName);

// The verify-link handler of a topic control bound to a store; the sender is the topic
// document that asks.
TQZLinkRequest VerifyLinkHandler(TQZDataAbstractionLayer& ADAL, bool AFullCheck);

constexpr int MaxSnippetDepth = 32;
