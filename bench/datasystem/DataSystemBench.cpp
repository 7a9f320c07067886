// The data system beside the containers and models Qt programs use for the same work:
// registering and unregistering 50,000 data infos (a holder each) against a std::map of
// bookmarks to objects with a holder list, with the objects made and freed in the pass and
// made beforehand, and loading, sorting and grouping 20,000 file
// rows in a list view against QSortFilterProxyModel over QStandardItemModel in a
// QTreeView, whose groups are parent items built from the rows sorted by the group column.
#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataRegistrationList.h"
#include "controls/dataviews/TQZDataSystemListView.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kDataInfos = 50000;
constexpr int kRows = 20000;
constexpr int kColumns = 5;
constexpr int kSortColumn = 1;
constexpr int kGroupColumn = 2;
const char* const kStatuses[] = {"Complete", "In progress", "Ready",  "Draft",
                                 "Review",   "Translated",  "Checked"};

QStringList Bookmarks(int ACount)
{
    QStringList bookmarks;
    bookmarks.reserve(ACount);
    for (int i = 0; i < ACount; ++i)
        bookmarks << QStringLiteral("DAL#%1@bench").arg(i, 16, 16, QLatin1Char('0'));
    return bookmarks;
}

// A file row as the list view shows it: file name, title, status, modified, build.
QStringList RowTexts(int ARow)
{
    // A fixed scramble, so that sorting has work to do.
    const int key = int((quint64(ARow) * 7919) % kRows);
    return {QStringLiteral("topic_%1.xml").arg(ARow),
            QStringLiteral("Title %1").arg(key, 5, 10, QLatin1Char('0')),
            QString::fromLatin1(kStatuses[key % 7]), QStringLiteral("2026-05-%1").arg(1 + key % 28),
            QStringLiteral("ALL")};
}

class TBenchDataInfo : public TQZDataInfo
{
public:
    TBenchDataInfo(const QString& ABookmark, const QStringList& AColumns)
        : FKey(ABookmark), FColumns(AColumns)
    {
        UpdateBookmark();
    }

    TBenchDataInfo* AddRow(std::unique_ptr<TBenchDataInfo> ARow)
    {
        TQZDataInfo* held = InternalAddDataInfo(std::move(ARow), this);
        held->AddParent(this);
        return static_cast<TBenchDataInfo*>(held);
    }

    int GetListHeaderCount() override { return kColumns; }
    QString GetListHeaders(int AIndex) override { return QStringLiteral("Column %1").arg(AIndex); }
    QString GetListColumns(int AIndex) override { return FColumns.value(AIndex); }
    delphi::Variant GetListSortColumns(int AIndex) override { return FColumns.value(AIndex); }
    TQZGroupInfo GetListHeaderGroupInfos(int) override { return {true, qzgaNone}; }
    TQZGroupValues GetListGroupColumnValues(int AIndex) override
    {
        TQZGroupValues values;
        AddGroupValue(values, FColumns.value(AIndex), FColumns.value(AIndex));
        return values;
    }
    bool GetSubDataGroupable() override { return true; }

protected:
    void UpdateBookmark() override { SetBookmark(FKey); }

private:
    QString FKey;
    QStringList FColumns;
};

// A data info with nothing but its bookmark.
class TBookmarkedInfo : public TQZDataInfo
{
public:
    explicit TBookmarkedInfo(const QString& ABookmark) : FKey(ABookmark) { UpdateBookmark(); }

protected:
    void UpdateBookmark() override { SetBookmark(FKey); }

private:
    QString FKey;
};

void Holder(TQZNotifyMode, void*, TQZDataInfo*, void*) {}

// Made, registered, unregistered and freed: the whole life of a data info.
void Register_DataInfos(benchmark::State& state)
{
    const QStringList bookmarks = Bookmarks(kDataInfos);
    const TQZDataNotifyEvent holder = TQZDataNotifyEvent::bind(&Holder);
    std::vector<TQZDataInfo*> held(kDataInfos);
    for (auto _ : state) {
        for (int i = 0; i < kDataInfos; ++i)
            held[i] = RegisterDataInfoNotify(std::make_unique<TBookmarkedInfo>(bookmarks[i]), &held, holder);
        for (TQZDataInfo* info : held)
            UnregisterDataInfoNotify(info, &held, holder);
    }
    if (DataRegistrationList().Count() != 0)
        state.SkipWithError("data infos stayed registered");
}
BENCHMARK(Register_DataInfos)->Unit(benchmark::kMillisecond);

// Registered and unregistered only: a lock keeps the data infos alive between passes.
void RegisterOnly_DataInfos(benchmark::State& state)
{
    const QStringList bookmarks = Bookmarks(kDataInfos);
    const TQZDataNotifyEvent holder = TQZDataNotifyEvent::bind(&Holder);
    std::vector<TQZDataInfo*> infos;
    for (const QString& bookmark : bookmarks) {
        infos.push_back(DataRegistrationList().TakeOver(std::make_unique<TBookmarkedInfo>(bookmark)));
        infos.back()->Lock();
    }
    for (auto _ : state) {
        for (TQZDataInfo* info : infos)
            RegisterDataInfoNotify(info, &infos, holder);
        for (TQZDataInfo* info : infos)
            UnregisterDataInfoNotify(info, &infos, holder);
    }
    for (TQZDataInfo* info : infos)
        info->Unlock();
}
BENCHMARK(RegisterOnly_DataInfos)->Unit(benchmark::kMillisecond);

// The peer: each bookmark maps to an object that keeps its holders' handlers.
struct TPeerItem
{
    QString Bookmark;
    std::vector<std::pair<void*, std::function<void(TQZNotifyMode, void*, TQZDataInfo*, void*)>>> Holders;
};

void Register_StdMap(benchmark::State& state)
{
    const QStringList bookmarks = Bookmarks(kDataInfos);
    const std::function<void(TQZNotifyMode, void*, TQZDataInfo*, void*)> holder = &Holder;
    std::map<QString, std::unique_ptr<TPeerItem>> items;
    for (auto _ : state) {
        for (const QString& bookmark : bookmarks) {
            auto item = std::make_unique<TPeerItem>();
            item->Bookmark = bookmark;
            item->Holders.emplace_back(&items, holder);
            items.emplace(bookmark, std::move(item));
        }
        for (const QString& bookmark : bookmarks)
            items.erase(bookmark);
    }
    benchmark::DoNotOptimize(items.size());
}
BENCHMARK(Register_StdMap)->Unit(benchmark::kMillisecond);

void RegisterOnly_StdMap(benchmark::State& state)
{
    const QStringList bookmarks = Bookmarks(kDataInfos);
    const std::function<void(TQZNotifyMode, void*, TQZDataInfo*, void*)> holder = &Holder;
    std::vector<std::unique_ptr<TPeerItem>> made;
    for (const QString& bookmark : bookmarks)
        made.push_back(std::make_unique<TPeerItem>(TPeerItem{bookmark, {}}));
    std::map<QString, TPeerItem*> items;
    for (auto _ : state) {
        for (const auto& item : made) {
            item->Holders.emplace_back(&items, holder);
            items.emplace(item->Bookmark, item.get());
        }
        for (const auto& item : made) {
            item->Holders.clear();
            items.erase(item->Bookmark);
        }
    }
    benchmark::DoNotOptimize(items.size());
}
BENCHMARK(RegisterOnly_StdMap)->Unit(benchmark::kMillisecond);

// The rows under one parent, held for the whole benchmark.
struct TBenchRows
{
    const TQZDataNotifyEvent HolderEvent = TQZDataNotifyEvent::bind(&Holder);
    TQZDataInfo* Parent;

    TBenchRows()
        : Parent(RegisterDataInfoNotify(
              std::make_unique<TBenchDataInfo>(QStringLiteral("ROWS@bench"), RowTexts(0)), this, HolderEvent))
    {
        auto* parent = static_cast<TBenchDataInfo*>(Parent);
        for (int row = 0; row < kRows; ++row)
            parent->AddRow(
                std::make_unique<TBenchDataInfo>(QStringLiteral("ROW#%1").arg(row), RowTexts(row)));
    }
    ~TBenchRows() { UnregisterDataInfoNotify(Parent, this, HolderEvent); }
};

void LoadSortGroup_DataSystemListView(benchmark::State& state)
{
    TBenchRows rows;
    for (auto _ : state) {
        TQZDataSystemListView view;
        view.resize(800, 600);
        view.SetDataInfo(rows.Parent);
        view.SortByColumn(kSortColumn);
        view.SetGroupIndex(kGroupColumn);
        if (view.RootNodeCount() != 7)
            state.SkipWithError("the rows did not fall into seven groups");
        view.SetDataInfo(nullptr);
    }
}
BENCHMARK(LoadSortGroup_DataSystemListView)->Unit(benchmark::kMillisecond);

void LoadSortGroup_QSortFilterProxyModel(benchmark::State& state)
{
    for (auto _ : state) {
        QStandardItemModel model(0, kColumns);
        for (int row = 0; row < kRows; ++row) {
            QList<QStandardItem*> items;
            for (const QString& text : RowTexts(row))
                items << new QStandardItem(text);
            model.appendRow(items);
        }
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QTreeView view;
        view.resize(800, 600);
        view.setModel(&proxy);
        proxy.sort(kSortColumn);

        // Groups: one parent item per group value, in value order, holding the rows in the
        // order of the sort column.
        proxy.setSortRole(Qt::DisplayRole);
        QStandardItemModel groups(0, kColumns);
        std::map<QString, QStandardItem*> parents;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QString value = proxy.index(row, kGroupColumn).data().toString();
            QStandardItem*& parent = parents[value];
            if (!parent)
                parent = new QStandardItem(value);
            QList<QStandardItem*> items;
            for (int column = 0; column < kColumns; ++column)
                items << new QStandardItem(proxy.index(row, column).data().toString());
            parent->appendRow(items);
        }
        for (auto& [value, parent] : parents)
            groups.appendRow(parent);
        view.setModel(&groups);
        if (groups.rowCount() != 7)
            state.SkipWithError("the rows did not fall into seven groups");
    }
}
BENCHMARK(LoadSortGroup_QSortFilterProxyModel)->Unit(benchmark::kMillisecond);

} // namespace
