/*
 * Decides which version-control operations a file's status set allows, and maps an export keyword
 * to an export kind. Each rule checks whether the status shares any flag with a fixed set of
 * flags.
 */
#include "project/model/QZVCSHelpers.h"

#include "project/styles/TextHashCI.h"

namespace {

bool holdsAny(TQZSCCQueryStatus AStatus, TQZSCCQueryStatus AFlags)
{
    // The product of the two sets is their intersection; any shared flag counts.
    return !(AStatus * AFlags).IsEmpty();
}

} // namespace

bool VCSOperationAllowed(TQZSCCQueryStatus AStatus, TQZVCSOperation AOperation)
{
    switch (AOperation) {
    case qzopVCSCheckOut:
        // Check-out is refused for an invalid status, a file already checked out by anyone, a
        // deleted file, or a file that allows no more versions.
        return !holdsAny(AStatus, {sfInvalid, sfCheckedOutByCurrentUser, sfCheckedOutToAnotherUser,
                                   sfDeletedFromProject, sfNoMoreVersionsAllowed});
    case qzopVCSCheckIn:
    case qzopVCSUndoCheckOut:
        // Check-in and undo need the file to be checked out to the current user or not under
        // control at all.
        return holdsAny(AStatus, {sfNotControlled, sfCheckedOutByCurrentUser, sfCheckedOutToCurrentUser});
    case qzopVCSGetFile:
        // Getting a file is allowed exactly when check-in is not.
        return !holdsAny(AStatus, {sfNotControlled, sfCheckedOutByCurrentUser, sfCheckedOutToCurrentUser});
    case qzopVCSShowHistory:
    case qzopVCSShowDifferences:
        // History and differences need only the controlled flag.
        return AStatus.Contains(sfControlled);
    }
    // Any operation not listed is refused.
    return false;
}

bool VCSStatusAllowsEdit(TQZSCCQueryStatus AStatus)
{
    return !holdsAny(AStatus,
                     {sfInvalid, sfCheckedOutToAnotherUser, sfDeletedFromProject, sfNoMoreVersionsAllowed});
}

TQZExportKind ExportKindFromText(const QString& AText)
{
    static const struct
    {
        const char* keyword;
        TQZExportKind kind;
    } keywords[] = {
        {"CHM", qzekCHM},  {"HTM", qzekWebHelp}, {"PDF", qzekPDF},   {"HXS", qzekVisualStudioHelp},
        {"RTF", qzekWord}, {"EXE", qzekEBook},   {"EPUB", qzekEPUB}, {"MOBI", qzekMOBI}};
    // The text and each keyword are compared by case-insensitive hash, and the first match in
    // table order wins.
    const quint32 hash = TextHashCI(QStringView(AText));
    for (const auto& entry : keywords) {
        if (TextHashCI(QByteArrayView(entry.keyword)) == hash)
            return entry.kind;
    }
    return qzekUndefined;
}
