/*
 * Translates the numbers and names a source-code-control provider hands back into the program's
 * own types. A provider name gives a vendor, and a capability word or a file-status word gives a
 * flag set through a bit-to-flag table. A result code gives a text and an error mark. Each
 * function is independent and keeps no state, except the application-window hook, one shared
 * callable that callers read and assign.
 */
#include "vcs/QZSCCTypes.h"

#include <array>
#include <utility>

TQZProviderVendor ProviderVendorFromName(const QString& AProviderName)
{
    // The name is upper-cased once so both searches ignore case. "MICROSOFT" is tested first, so a
    // name containing both words yields qzpvMicrosoftVSS.
    const QString name = AProviderName.toUpper();
    if (name.contains(QLatin1String("MICROSOFT")))
        return qzpvMicrosoftVSS;
    if (name.contains(QLatin1String("PUSHOK")))
        return qzpvPushOk;
    return qzpvUnknown;
}

TQZSCCProviderCapabilities SCCCapabilitiesFromBits(qint32 ABits)
{
    // Each entry pairs one provider bit with one flag. The table's order does not matter, since
    // every entry is tested.
    static constexpr std::array<std::pair<quint32, TQZSCCProviderCapabilityFlags>, 25> kCapabilityBits{{
        {0x40000000, pcReEntrant},
        {0x1, pcSccRemove},
        {0x2, pcSccRename},
        {0x4, pcSccDiff},
        {0x8, pcSccHistory},
        {0x10, pcSccProperties},
        {0x20, pcSccRunScc},
        {0x40, pcSccGetCommandOptions},
        {0x80, pcSccQueryInfo},
        {0x100, pcSccGetEvents},
        {0x200, pcSccGetProjPath},
        {0x400, pcSccAddFromScc},
        {0x8000, pcSccTextOut},
        {0x800, pcCommentCheckOut},
        {0x1000, pcCommentCheckIn},
        {0x2000, pcCommentAdd},
        {0x4000, pcCommentRemove},
        {0x4000000, pcCommentProject},
        {0x200000, pcAddStoreLatest},
        {0x400000, pcHistoryMultiFile},
        {0x2000000, pcSccPopulateList},
        {0x10000000, pcSccDiffAlways},
        {0x20000000, pcSccNoGetUI},
        {0x800000, pcIgnoreCase},
        {0x1000000, pcIgnoreWhiteSpace},
    }};
    TQZSCCProviderCapabilities result;
    for (const auto& [bit, flag] : kCapabilityBits) {
        // The word is taken as unsigned so every listed bit can be tested. For example, 0x5 gives
        // pcSccRemove and pcSccDiff, and a bit with no entry, such as 0x10000, is dropped.
        if (quint32(ABits) & bit)
            result.Include(flag);
    }
    return result;
}

TQZSCCQueryStatus SCCStatusToQueryStatus(qint32 AStatus)
{
    // Tested before the table: as an unsigned word, -1 has every bit set and would otherwise
    // switch on every status flag.
    if (AStatus == -1)
        return TQZSCCQueryStatus{sfInvalid};
    static constexpr std::array<std::pair<quint32, TQZSCCQueryStatusFlags>, 13> kStatusBits{{
        {0x0001, sfControlled},
        {0x0002, sfCheckedOutByCurrentUser},
        {0x0004, sfCheckedOutToAnotherUser},
        {0x0008, sfCheckedOutExclusivelyToSomeone},
        {0x0010, sfCheckedOutToMultipleUsers},
        {0x0020, sfOutOfDate},
        {0x0040, sfDeletedFromProject},
        {0x0080, sfNoMoreVersionsAllowed},
        {0x0100, sfHasBeenMerged},
        {0x0200, sfSharedBetweenProjects},
        {0x0400, sfSharedToExplicitVersion},
        {0x0800, sfHasBeenModified},
        {0x1000, sfCheckedOutByCurrentUser},
    }};
    TQZSCCQueryStatus result;
    for (const auto& [bit, flag] : kStatusBits) {
        if (quint32(AStatus) & bit)
            result.Include(flag);
    }
    return result;
}

TQZSCCResultText SCCResultText(qint32 ACode)
{
    // The index is the code itself: 0 gives the empty text and 7 the last notice.
    static constexpr std::array<const char*, 8> kNotices{
        "",
        "The provider supports advanced options for the command",
        "Operation was cancelled",
        "Project created",
        "File not affected",
        "The version control system actually modified the on-disk file during the history",
        "The file on disk is different from the file in source code control",
        "Share subproject ok",
    };
    static constexpr std::array<const char*, 29> kErrors{
        "Project could not be initialized",
        "Project is unknown to SCCS",
        "Could not create project",
        "User has not checked-out the file so it can not be checked in",
        "User already has file checked-out",
        "File is locked prohibiting creation of new versions",
        "Someone else has done an exclusive checkout on this file",
        "Problem accessing the SCC system, network or contention problem. Try later",
        "Check-in could not be performed because another user has checked-in ahead",
        "The selected file is already under source code control",
        "The selected file is not under source code control",
        "Cannot remove a file that the user currently has checked-out",
        "Specified an invalid version or date/time",
        "The source code control system does not support this operation",
        "Non-specific failure, no action was taken",
        "Operation not performed",
        "The type of the file (e.g. binary) is not one supported by the source code control system",
        "File has been auto-merged, but has not been checked in pending user verification",
        "File has been auto-merged, but has not been checked in due to a merge conflict which must be "
        "manually resolved",
        "Shell failure",
        "User could not login to SCC provider",
        "Project already open",
        "Invalid project syntax",
        "Invalid or unusable file path",
        "No project is currently open",
        "The user is not allowed to perform this operation",
        "File syntax error",
        "Local file not found",
        "Connection failure",
    };
    // For example, 3 gives the fourth notice with IsError false, -1 gives kErrors[0] and -29 gives
    // kErrors[28]. Codes such as 8 or -30 fall through to the undefined text, which is marked as
    // an error.
    if (ACode >= 0 && ACode < qint32(kNotices.size()))
        return {QString::fromLatin1(kNotices[std::size_t(ACode)]), false};
    if (ACode < 0 && ACode >= -qint32(kErrors.size()))
        return {QString::fromLatin1(kErrors[std::size_t(-ACode - 1)]), true};
    return {QStringLiteral("Undefined error or warning"), true};
}

std::function<quintptr()>& SCCApplicationWindowHook()
{
    // A function-local static, so one hook is shared by every caller, and the reference lets the
    // shell assign it.
    static std::function<quintptr()> hook;
    return hook;
}
