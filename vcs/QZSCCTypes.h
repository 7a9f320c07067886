#pragma once

#include "core/QZSet.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <functional>

// The vocabulary around source-code-control providers: vendors, capabilities, the mapping
// of a provider's file status and the texts of its result codes.

// From the provider name: "MICROSOFT" or "PUSHOK" anywhere in it, letter case ignored.
TQZProviderVendor ProviderVendorFromName(const QString& AProviderName);

enum TQZSCCProviderCapabilityFlags
{
    pcReEntrant,
    pcSccRemove,
    pcSccRename,
    pcSccDiff,
    pcSccHistory,
    pcSccProperties,
    pcSccRunScc,
    pcSccGetCommandOptions,
    pcSccQueryInfo,
    pcSccGetEvents,
    pcSccGetProjPath,
    pcSccAddFromScc,
    pcSccTextOut,
    pcCommentCheckOut,
    pcCommentCheckIn,
    pcCommentAdd,
    pcCommentRemove,
    pcCommentProject,
    pcAddStoreLatest,
    pcHistoryMultiFile,
    pcSccPopulateList,
    pcSccDiffAlways,
    pcSccNoGetUI,
    pcIgnoreCase,
    pcIgnoreWhiteSpace
};
using TQZSCCProviderCapabilities = TQZSet<TQZSCCProviderCapabilityFlags, 32>;

// The capability bits SccInitialize reports; bits without a flag are dropped.
TQZSCCProviderCapabilities SCCCapabilitiesFromBits(qint32 ABits);

// A provider's raw file status; -1 gives only sfInvalid, a file outside source control the
// empty set.
TQZSCCQueryStatus SCCStatusToQueryStatus(qint32 AStatus);

// The text of a provider result code and whether it is an error (below 0) or a notice;
// empty for 0.
struct TQZSCCResultText
{
    QString Text;
    bool IsError = false;
};
TQZSCCResultText SCCResultText(qint32 ACode);

// The owner window of provider dialogs when a project is given none; the shell installs
// it, unset it gives 0.
std::function<quintptr()>& SCCApplicationWindowHook();
