#pragma once

#include <QString>
#include <QtGlobal>

// Subversion's working-copy status kinds, numbered as libsvn numbers them.
enum TSvnWcStatusKind : int
{
    svnWcStatusNone = 1,
    svnWcStatusUnversioned,
    svnWcStatusNormal,
    svnWcStatusAdded,
    svnWcStatusMissing,
    svnWcStatusDeleted,
    svnWcStatusReplaced,
    svnWcStatusModified,
    svnWcStatusMerged,
    svnWcStatusConflicted,
    svnWcStatusIgnored,
    svnWcStatusObstructed,
    svnWcStatusExternal,
    svnWcStatusIncomplete,
};

// A set of status kinds 0..15; a kind above 15 is never in a set.
class TSvnStatusKinds
{
public:
    constexpr TSvnStatusKinds() = default;
    constexpr explicit TSvnStatusKinds(quint16 AMask) : FMask(AMask) {}
    static constexpr TSvnStatusKinds Range(int AFirst, int ALast)
    {
        quint16 mask = 0;
        for (int kind = AFirst; kind <= ALast && kind <= 15; ++kind)
            mask |= quint16(1u << kind);
        return TSvnStatusKinds(mask);
    }
    constexpr bool Contains(int AKind) const { return AKind >= 0 && AKind <= 15 && (FMask >> AKind) & 1u; }
    constexpr quint16 Mask() const { return FMask; }
    constexpr TSvnStatusKinds operator|(TSvnStatusKinds AOther) const { return TSvnStatusKinds(FMask | AOther.FMask); }

private:
    quint16 FMask = 0;
};

// Kinds 4..14: changed in the working copy.
inline constexpr TSvnStatusKinds svnChangedKinds = TSvnStatusKinds::Range(svnWcStatusAdded, svnWcStatusIncomplete);
// Kinds 3..14: known to the repository.
inline constexpr TSvnStatusKinds svnVersionedKinds = TSvnStatusKinds::Range(svnWcStatusNormal, svnWcStatusIncomplete);

// How a conflict is resolved, in libsvn's order.
enum TSvnWcConflictChoice : int
{
    SvnWcConflictChoosePostpone,
    SvnWcConflictChooseBase,
    SvnWcConflictChooseTheirsFull,
    SvnWcConflictChooseMineFull,
    SvnWcConflictChooseTheirsConflict,
    SvnWcConflictChooseMineConflict,
    SvnWcConflictChooseMerged,
};

enum TQZSvnUpdateMode
{
    umVersioned,
    umUnversioned,
};

// "None" .. "Incomplete" for kinds 1..14; empty for any other.
QString SvnStatusKindName(int AKind);
// "Inapplicable" .. "Conflicted" for notification content states 0..7; empty for any other.
QString SvnNotifyStateName(int AState);
