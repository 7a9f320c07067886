#pragma once

#include "core/QZSystemEnums.h"
#include "project/model/QZTopicRefTypes.h"

#include <QByteArray>

class TQZCaption;
class TQZTopicRef;
class TQZXMLSource;
class TQZXmlExporter;

// The store helpers that work on table-of-contents nodes, their ID lists and captions.

TQZTopicRef* FindChildByID(const TQZTopicRef* ANode, qint64 AID);
void AppendInt64(TQZInt64Array& AArray, qint64 AID);
void AppendInt64Array(TQZInt64Array& AArray, const TQZInt64Array& AItems);
bool Int64ArrayContains(const TQZInt64Array& AArray, qint64 AID);
// Compares two comma lists of decimal IDs as sets.
void GetIDListChanges(const QByteArray& AOldIDs, const QByteArray& ANewIDs,
                      TQZTopicRefChangeResults& AResults);
// ANew (detached) takes AOld's place, data and children. AOld is freed when it
// hung in a tree; a detached AOld stays with whoever owns it.
void ReplaceTopicRef(TQZTopicRef* AOld, TQZTopicRef* ANew);
int TopicRefModificationToState(const TQZTopicRef* ANode);
int CompareTopicRefCaptions(const TQZTopicRef& A, const TQZTopicRef& B);
void WriteCaptionXml(const TQZCaption& ACaption, TQZXmlExporter& AWriter);
void WriteCaptionXml(const TQZCaption& ACaption, TQZXMLSource& ASource);
