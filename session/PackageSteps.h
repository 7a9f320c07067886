#pragma once

class TSessionModel;

// Brackets a long operation of the session's owner; it ends however the work leaves.
class TLongOperationScope
{
public:
    TLongOperationScope(void* AOwner, bool ACanCancel);
    ~TLongOperationScope();
    TLongOperationScope(const TLongOperationScope&) = delete;
    TLongOperationScope& operator=(const TLongOperationScope&) = delete;

private:
    void* FOwner;
};

// A package is made from, and read into, a saved project: asks to save an unsaved side and
// saves it. False when the user declines or the save fails.
bool SaveSideForPackage(TSessionModel& ASession, int ASide);
