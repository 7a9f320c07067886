#pragma once

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataRegistrationList.h"

#include <QList>
#include <QStringList>
#include <memory>

// A data info of tests: its name is its bookmark and tree text, its columns are a list of
// texts, each column may carry several group values, and it reports its destruction.
class TTestDataInfo : public TQZDataInfo
{
public:
    explicit TTestDataInfo(const QString& AName, const QStringList& AColumns = {});
    ~TTestDataInfo() override;

    static std::unique_ptr<TTestDataInfo> Create(const QString& AName, const QStringList& AColumns = {});

    // Holds a new child at the end (or AIndex) with its parent link, as the project data
    // infos do.
    TTestDataInfo* AddChild(std::unique_ptr<TTestDataInfo> AChild, int AIndex = -1);
    // Drops the child as a parent does on nmRemoved.
    void DropChild(TQZDataInfo* AChild);

    QString Name;
    QStringList Columns;
    // Group values per column; a column without an entry groups by its text.
    QList<QList<delphi::Variant>> GroupValues;
    bool* DestroyedFlag = nullptr;
    int PreviewCount = -1;

    std::unique_ptr<TQZDataInfo> NewInstance() const override { return Create(Name, Columns); }
    QString GetTreeText() override { return Name; }
    int GetListHeaderCount() override { return int(std::max<qsizetype>(Columns.size(), 1)); }
    QString GetListHeaders(int AIndex) override { return QStringLiteral("Column %1").arg(AIndex); }
    QString GetListColumns(int AIndex) override;
    delphi::Variant GetListSortColumns(int AIndex) override { return GetListColumns(AIndex); }
    TQZGroupInfo GetListHeaderGroupInfos(int) override { return {true, qzgaNone}; }
    TQZGroupValues GetListGroupColumnValues(int AIndex) override;
    bool GetSubDataGroupable() override { return true; }
    int GetSubDataCountPreview() override { return PreviewCount >= 0 ? PreviewCount : GetSubDataCount(); }
    void DataNotify(TQZNotifyMode ANotifyMode, void* AData, TQZDataInfo* DataInfo, void* AUserData) override;

protected:
    void UpdateBookmark() override { SetBookmark(QStringLiteral("TEST$") + Name); }
};

// A holder's handler that counts what it hears.
struct TTestHolder
{
    QList<TQZNotifyMode> Heard;
    void Notify(TQZNotifyMode ANotifyMode, void*, TQZDataInfo*, void*) { Heard.append(ANotifyMode); }
    TQZDataNotifyEvent Handler() { return TQZDataNotifyEvent::bind(this, &TTestHolder::Notify); }
};

// Keeps a data info held for the length of a test; clearing Info lets go earlier.
struct TTestHold
{
    TTestHolder Holder;
    TQZDataInfo* Info;

    explicit TTestHold(std::unique_ptr<TQZDataInfo> AInfo);
    ~TTestHold();
    TTestHold(const TTestHold&) = delete;
    TTestHold& operator=(const TTestHold&) = delete;
    template <class T> T* As() const { return static_cast<T*>(Info); }
    TTestDataInfo& operator*() const { return *As<TTestDataInfo>(); }
    TTestDataInfo* operator->() const { return As<TTestDataInfo>(); }
};
