/*
 * Lists, reads and removes history copies, which the storage medium keeps. Listings come from
 * FMedium and are re-sorted newest first. Counts and existence checks build a full list on each
 * call. Removal goes through FileGet and FileAccessDelete, so a copy is recorded as a pending
 * delete and marks the store dirty.
 */
#include "project/store/QZXmlDAL.h"

#include "core/QZFileUtils.h"
#include "core/delphi/MemoryStream.h"
#include "project/store/QZStoreMedium.h"

namespace {

// Lists of copies go to callers newest first.
void sortNewestFirst(TQZStringList& AList)
{
    // The sorted flag is dropped first so that the custom order is not overridden.
    AList.SetSorted(false);
    AList.CustomSort(CompareNumericValuesDesc);
}

} // namespace

QString TQZXmlDAL::HistoryBasePath()
{
    return FMedium->HistoryBasePath();
}

TQZResultCode TQZXmlDAL::HistoryGetFileList(const QString& AFileName, TQZStringList& AList)
{
    FMedium->HistoryList(AFileName, AList);
    sortNewestFirst(AList);
    return qzrcOk;
}

bool TQZXmlDAL::HistoryForFileExists(const QString& AFileName)
{
    TQZStringList list;
    HistoryGetFileList(AFileName, list);
    return list.Count() > 0;
}

TQZResultCode TQZXmlDAL::HistoryGetCompleteFileList(TQZStringList& AList)
{
    FMedium->HistoryCompleteList(AList);
    sortNewestFirst(AList);
    return qzrcOk;
}

int TQZXmlDAL::HistoryGetCompleteFileCount()
{
    TQZStringList list;
    HistoryGetCompleteFileList(list);
    return list.Count();
}

TQZResultCode TQZXmlDAL::HistoryGetFile(const QString& AFileName,
                                        std::unique_ptr<delphi::TMemoryStream>& AStream)
{
    // History copies are read raw from the medium, ignoring the shadow copy.
    if (FileAccessReadRaw(AFileName, AStream))
        return qzrcOk;
    SetError(QStringLiteral("File not found."));
    return qzrcError;
}

TQZResultCode TQZXmlDAL::HistoryRemoveFile(const QString& AFileName)
{
    IQZFile* file = nullptr;
    TQZResultCode result = FileGet(AFileName, file);
    if (result != qzrcOk)
        return result;
    result = FileAccessDelete(file);
    if (result == qzrcOk)
        SetDirty(true);
    return result;
}

TQZResultCode TQZXmlDAL::HistoryRemove()
{
    TQZStringList list;
    HistoryGetCompleteFileList(list);
    TQZResultCode result = qzrcOk;
    // Removal stops at the first failing file and returns its result, leaving the remaining copies
    // in place.
    for (int index = 0; index < list.Count() && result == qzrcOk; ++index)
        result = HistoryRemoveFile(list.Names(index));
    return result;
}
