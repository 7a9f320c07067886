/*
 * Keeps store classes by media type in one process-wide registry and opens a location with the
 * class its media type names. A location's media type is the text before "::", or "FILE" when it
 * has none. That class must accept the path before a store is built, given the password and asked
 * to open the project.
 */
#include "project/store/QZDALRegistry.h"

#include "core/delphi/Exceptions.h"
#include "project/store/QZDataAbstractionLayer.h"

namespace {

const QString kUnitName = QStringLiteral("QZDAL");
const QString kSeparator = QStringLiteral("::");

// The media type as written before "::"; empty when the location has none.
QString explicitMediaType(const QString& ALocation)
{
    const qsizetype separator = ALocation.indexOf(kSeparator);
    // For example "ZIP::a.qzxp" gives "ZIP", while "a.qzxp" gives "FILE".
    return separator < 0 ? QStringLiteral("FILE") : ALocation.left(separator);
}

} // namespace

void TQZDALRegistry::Register(const TQZDALClass& AClass)
{
    // A later class under the same media type, in any letter case, is ignored.
    for (const TQZDALClass& known : FClasses)
        if (known.MediaType.compare(AClass.MediaType, Qt::CaseInsensitive) == 0)
            return;
    FClasses.push_back(AClass);
}

const TQZDALClass& TQZDALRegistry::Find(const QString& AMediaType) const
{
    QZAssert(!FClasses.empty(), kUnitName, QStringLiteral("no DAL media format registered"));
    if (AMediaType.isEmpty())
        return FClasses.front();
    for (const TQZDALClass& known : FClasses)
        if (known.MediaType.compare(AMediaType, Qt::CaseInsensitive) == 0)
            return known;
    throw EQZAssertion(kUnitName, QStringLiteral("media format %1 not found.").arg(AMediaType));
}

TQZDALRegistry& DALRegistry()
{
    static TQZDALRegistry registry;
    return registry;
}

void RegisterDALClass(const TQZDALClass& AClass)
{
    DALRegistry().Register(AClass);
}

const TQZDALClass& FindDALClass(const QString& AMediaType)
{
    return DALRegistry().Find(AMediaType);
}

std::unique_ptr<TQZDataAbstractionLayer>
OpenDALForLocation(const QString& ALocation, TQZProjectOpenFlags AOpenFlags, const QByteArray& APassword)
{
    const TQZDALClass& storeClass = FindDALClass(explicitMediaType(ALocation));
    const QString path = LocationPath(ALocation);
    if (!storeClass.CanOpenLocation(path))
        return nullptr;
    std::unique_ptr<TQZDataAbstractionLayer> store = storeClass.Create();
    store->SetPassword(APassword);
    {
        // The open runs inside an update bracket. On failure the scope, declared after the store,
        // closes before the store is freed.
        const TQZStoreOperationScope opening(*store, TQZStoreOperationScope::WithUpdate);
        if (store->ProjectOpen(path, AOpenFlags, QString()) != qzrcOk)
            return nullptr;
        store->ProjectModify(false);
    }
    return store;
}
