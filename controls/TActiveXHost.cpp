/*
 * Hosts a player widget made by a factory looked up by class id, and exposes the player's Qt
 * meta-object as named properties, methods and events. The constructor makes the player, fits it
 * to the host, builds a TTypeLibViewer from the meta-object, sorts the functions of the coclass's
 * implemented interfaces into events or methods, and lists the properties the player's own class
 * declares. Reading, writing and calling then go by name through Qt's meta-object system, and each
 * unknown name or failed call raises EQZException. All hosts share one static map of factories.
 */
#include "controls/TActiveXHost.h"

#include "controls/TTypeLibViewer.h"
#include "controls/TVideoPlaceholderPlayer.h"
#include "core/delphi/Exceptions.h"

#include <QMap>
#include <QMetaMethod>
#include <QMetaProperty>

namespace {

// The class ids of the video dialog's players (Flash, media player, QuickTime, RealPlayer)
// make the placeholder player until a real player is registered; no other class id makes
// one. Players are only ever made by class id: no file a document names is loaded.
QMap<QUuid, TActiveXFactory>& factories()
{
    // Built on first use; RegisterActiveXClass writes into this same map, so a later registration
    // replaces the placeholder.
    static QMap<QUuid, TActiveXFactory> registered = [] {
        // One factory serves all four ids, and each call makes a new player with the host as its
        // parent.
        const TActiveXFactory placeholder = [](QWidget* parent) {
            return new TVideoPlaceholderPlayer(parent);
        };
        QMap<QUuid, TActiveXFactory> players;
        for (const char* id :
             {"{D27CDB6E-AE6D-11cf-96B8-444553540000}", "{22d6f312-b0f6-11d0-94ab-0080c74c7e95}",
              "{24BA3CAF-4BE8-4AEC-A7C8-6F47D5684602}", "{CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA}"})
            players.insert(QUuid::fromString(QLatin1String(id)), placeholder);
        return players;
    }();
    return registered;
}

// Only entries of invoke kind ikFunction are listed; any other kind is left out.
void addFunctionNames(QStringList& names, const TTypeInformation& type)
{
    for (int index = 0; index < type.FunctionCount(); ++index) {
        if (type.GetFunction(index).InvokeKind() == ikFunction)
            names.append(type.GetFunction(index).Name());
    }
}

} // namespace

void RegisterActiveXClass(const QUuid& AClassID, TActiveXFactory AFactory)
{
    // insert replaces the factory already stored for the id; hosts made earlier keep the player
    // they have.
    factories().insert(AClassID, std::move(AFactory));
}

TActiveXHost::TActiveXHost(QWidget* AOwner, const QUuid& AClassID) : QWidget(AOwner), FClassID(AClassID)
{
    const auto factory = factories().constFind(AClassID);
    if (factory == factories().cend())
        throw EQZException(QStringLiteral("Class not registered: %1").arg(AClassID.toString()));
    // The host is passed as parent; a factory that uses it, as the placeholder does, ties the
    // player's lifetime to the host.
    FControl = (*factory)(this);
    FControl->setGeometry(rect());
    const QMetaObject& meta = *FControl->metaObject();
    FTypeLibViewer = std::make_unique<TTypeLibViewer>(meta, AClassID);
    // With no coclass for the id, Methods and Events stay empty.
    if (const TTypeInformation* coclass = FTypeLibViewer->FindGUID(AClassID)) {
        for (int index = 0; index < coclass->ImplementedInterfacesCount(); ++index) {
            const TTypeInformation& implemented = coclass->ImplementedInterface(index);
            // Interfaces flagged tfSource go to the events, all others to the methods.
            addFunctionNames(implemented.TypeFlags() & tfSource ? FEvents : FMethods, implemented);
        }
    }
    // Starting at propertyOffset skips properties inherited from base classes such as QWidget, so
    // only the player class's own properties are listed, each name once.
    for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
        const QString name = QString::fromLatin1(meta.property(index).name());
        if (!FProps.contains(name))
            FProps.append(name);
    }
}

TActiveXHost::~TActiveXHost() = default;

QVariant TActiveXHost::GetPropertyValue(const QString& AName) const
{
    if (!FProps.contains(AName))
        throw EQZException(QStringLiteral("Unknown name: %1").arg(AName));
    // Only listed names are read, so inherited properties such as geometry count as unknown here.
    return FControl->property(AName.toLatin1().constData());
}

void TActiveXHost::SetPropertyValue(const QString& AName, const QVariant& Value)
{
    // setProperty returns false when the value can't be stored, and that failure raises the same
    // error as an unknown name.
    if (!FProps.contains(AName) || !FControl->setProperty(AName.toLatin1().constData(), Value))
        throw EQZException(QStringLiteral("Cannot set property %1").arg(AName));
}

const TFunction* TActiveXHost::FindFunction(const QString& AMethodName) const
{
    const TTypeInformation* coclass = FTypeLibViewer->FindGUID(FClassID);
    // Without a coclass for the host's class id this gives nullptr.
    return coclass ? coclass->FindFunction(AMethodName) : nullptr;
}

QVariant TActiveXHost::InvokeMethod(const QString& AMethodName, const QVariantList& AParams)
{
    const QMetaObject& meta = *FControl->metaObject();
    // Only the player class's own plain invokable methods are matched, not signals or slots, by
    // name and exact argument count; the first match is called.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        if (method.methodType() != QMetaMethod::Method || QLatin1String(method.name()) != AMethodName ||
            method.parameterCount() != AParams.size())
            continue;
        // The copy is needed because convert changes the variants in place, and the generic
        // arguments point into these copies, which must live until invoke returns.
        QVariantList arguments = AParams;
        // QMetaMethod::invoke takes at most ten arguments; the ones left default carry no type and
        // are ignored.
        std::array<QGenericArgument, 10> generic{};
        for (int i = 0; i < arguments.size(); ++i) {
            // Each argument is converted to its parameter's type, so a string "5" passed for an
            // int parameter arrives as 5; one that can't convert raises a type mismatch.
            if (!arguments[i].convert(method.parameterMetaType(i)))
                throw EQZException(QStringLiteral("Type mismatch in %1").arg(AMethodName));
            generic[std::size_t(i)] =
                QGenericArgument(method.parameterMetaType(i).name(), arguments[i].constData());
        }
        // The result is made with the return type so that data() points at storage of the right
        // type; a void method gets nullptr.
        QVariant result(method.returnMetaType());
        const QGenericReturnArgument returned(
            method.typeName(), method.returnMetaType().id() == QMetaType::Void ? nullptr : result.data());
        if (!method.invoke(FControl, Qt::DirectConnection, returned, generic[0], generic[1], generic[2],
                           generic[3], generic[4], generic[5], generic[6], generic[7], generic[8],
                           generic[9]))
            throw EQZException(QStringLiteral("Call of %1 failed").arg(AMethodName));
        // A void method gives an invalid QVariant.
        return method.returnMetaType().id() == QMetaType::Void ? QVariant() : result;
    }
    // Reached when no method matched, so a known name called with the wrong number of arguments is
    // also reported as unknown.
    throw EQZException(QStringLiteral("Unknown name: %1").arg(AMethodName));
}

void TActiveXHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The player is kept covering the whole host.
    FControl->setGeometry(rect());
}
