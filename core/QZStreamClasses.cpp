/*
 * Writes and reads component records driven by each object's property table. The writer emits the
 * signature, class name, component name, then each stored property as its dotted path followed by
 * its value, recursing into sub-objects. The reader parses the same layout, resolves each path
 * through the tables and stores values through the setters. Classes are created by name from a
 * registry that ignores letter case.
 */
#include "core/QZStreamClasses.h"

#include "core/QZStreamIdentifiers.h"
#include "core/QZUTF7.h"
#include "platform/codepage/Windows1252.h"

#include <QHash>

namespace cp1252 = platform::codepage::windows1252;

namespace {

// Created on first use; keys are lower-cased class names, and registering one name twice keeps
// only the later factory.
QHash<QByteArray, TStreamComponentFactory>& StreamClassRegistry()
{
    static QHash<QByteArray, TStreamComponentFactory> registry;
    return registry;
}

// The first table entry whose name matches ignoring case, or null.
const TStreamProperty* FindStreamProperty(const TStreamObject& AObject, const QByteArray& AName)
{
    for (const TStreamProperty& property : AObject.StreamProperties())
        if (property.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

// Only Boolean and integer values can equal a default, a Boolean as 0 or 1; any other value, or a
// property without Default, counts as different and is written.
bool HoldsDefault(const TStreamProperty& AProperty, const TPropertyValue& AValue)
{
    if (!AProperty.Default)
        return false;
    if (const bool* flag = std::get_if<bool>(&AValue))
        return qint64(*flag) == *AProperty.Default;
    if (const qint64* number = std::get_if<qint64>(&AValue))
        return *number == *AProperty.Default;
    return false;
}

void WriteIdentOrInteger(TValueWriter& AWriter, const std::optional<QByteArray>& AIdent, qint64 AValue)
{
    if (AIdent)
        AWriter.WriteIdent(*AIdent);
    else
        AWriter.WriteInteger(AValue);
}

void WriteStreamProperty(TValueWriter& AWriter, const TStreamObject& AObject,
                         const TStreamProperty& AProperty, const QByteArray& APath)
{
    using Kind = TStreamPropertyKind;
    // Read-only kinds, the read-only line forms and entries marked not stored produce nothing.
    if (!AProperty.Stored || AProperty.Kind == Kind::ReadOnly || AProperty.Kind == Kind::WideLinesUTF8 ||
        AProperty.Kind == Kind::WideLinesUTF7)
        return;
    // A sub-object writes its own properties under "path.", so Font then Height gives
    // "Font.Height"; a null child writes nothing.
    if (AProperty.Kind == Kind::Object) {
        if (const TStreamObject* child = AProperty.Object(AObject))
            WriteStreamProperties(AWriter, *child, APath + '.');
        return;
    }
    const TPropertyValue value = AProperty.Get(AObject);
    if (HoldsDefault(AProperty, value))
        return;
    // Empty strings and line lists are left out entirely, name included; 8-bit values become text
    // as Windows-1252 before writing.
    switch (AProperty.Kind) {
    case Kind::AnsiString:
        if (std::get<QByteArray>(value).isEmpty())
            return;
        AWriter.WriteRawStr(APath);
        AWriter.WriteString(cp1252::decode(std::get<QByteArray>(value)));
        return;
    case Kind::WideString:
        if (std::get<QString>(value).isEmpty())
            return;
        AWriter.WriteRawStr(APath);
        AWriter.WriteString(std::get<QString>(value));
        return;
    case Kind::AnsiLines:
        if (std::get<QByteArrayList>(value).isEmpty())
            return;
        AWriter.WriteRawStr(APath);
        AWriter.WriteListBegin();
        for (const QByteArray& line : std::get<QByteArrayList>(value))
            AWriter.WriteString(cp1252::decode(line));
        AWriter.WriteListEnd();
        return;
    case Kind::WideLines:
        if (std::get<QStringList>(value).isEmpty())
            return;
        AWriter.WriteRawStr(APath);
        AWriter.WriteListBegin();
        for (const QString& line : std::get<QStringList>(value))
            AWriter.WriteString(line);
        AWriter.WriteListEnd();
        return;
    default:
        break;
    }
    AWriter.WriteRawStr(APath);
    switch (AProperty.Kind) {
    case Kind::Integer:
        AWriter.WriteInteger(std::get<qint64>(value));
        return;
    case Kind::Enumeration: {
        const qint64 ordinal = std::get<qint64>(value);
        // An ordinal outside Names is written as a plain integer.
        if (ordinal >= 0 && ordinal < AProperty.Names.size())
            AWriter.WriteIdent(AProperty.Names.at(ordinal));
        else
            AWriter.WriteInteger(ordinal);
        return;
    }
    case Kind::Set: {
        QByteArrayList elements;
        // Each set bit i becomes Names[i] and bits at or beyond the size of Names are dropped, so
        // 5 with the font style names gives fsBold and fsUnderline.
        for (qsizetype bit = 0; bit < AProperty.Names.size(); ++bit)
            if (std::get<qint64>(value) & (qint64(1) << bit))
                elements.append(AProperty.Names.at(bit));
        AWriter.WriteSet(elements);
        return;
    }
    case Kind::Boolean:
        AWriter.WriteBoolean(std::get<bool>(value));
        return;
    case Kind::Color: {
        // Narrowed to 32 bits, then written as an identifier when ColorToIdent has one, otherwise
        // as a number.
        const qint32 color = qint32(std::get<qint64>(value));
        WriteIdentOrInteger(AWriter, ColorToIdent(color), color);
        return;
    }
    case Kind::Charset:
        WriteIdentOrInteger(AWriter, CharsetToIdent(std::get<qint64>(value)), std::get<qint64>(value));
        return;
    case Kind::Double:
        AWriter.WriteDouble(std::get<double>(value));
        return;
    case Kind::Binary:
        AWriter.WriteBinary(std::get<QByteArray>(value));
        return;
    default:
        return;
    }
}

// An identifier is mapped by AIdentToValue and raises when it has no value; anything else is read
// as an integer.
qint64 ReadIdentOrInteger(TValueReader& AReader, std::optional<qint64> (*AIdentToValue)(const QByteArray&))
{
    if (AReader.PeekValueType() != vaIdent)
        return AReader.ReadInteger();
    const QByteArray ident = AReader.ReadIdent();
    const std::optional<qint64> value = AIdentToValue(ident);
    if (!value)
        throw EReadError(QStringLiteral("Invalid property value"));
    return *value;
}

} // namespace

bool HasStreamProperty(const TStreamObject& AObject, const QByteArray& AName)
{
    const TStreamProperty* property = FindStreamProperty(AObject, AName);
    // Unpublished entries, such as the line forms known only to the stream, count as absent.
    return property && property->Published;
}

void RegisterStreamClass(const QByteArray& AClassName, TStreamComponentFactory AFactory)
{
    StreamClassRegistry().insert(AClassName.toLower(), std::move(AFactory));
}

std::unique_ptr<TStreamComponent> CreateStreamComponent(const QByteArray& AClassName)
{
    const auto found = StreamClassRegistry().constFind(AClassName.toLower());
    if (found == StreamClassRegistry().constEnd())
        return nullptr;
    return found.value()();
}

// No getter or setter: never written, and naming it in a record is reported as a missing property.
TStreamProperty StreamReadOnlyProperty(const char* AName)
{
    TStreamProperty property;
    property.Name = AName;
    property.Kind = TStreamPropertyKind::ReadOnly;
    return property;
}

void WriteStreamProperties(TValueWriter& AWriter, const TStreamObject& AObject, const QByteArray& APathPrefix)
{
    for (const TStreamProperty& property : AObject.StreamProperties())
        WriteStreamProperty(AWriter, AObject, property, APathPrefix + property.Name);
}

// The first list end closes the properties, the second the list of child components, which stays
// empty.
void WriteComponentRecord(delphi::TStream& AStream, const TStreamComponent& AComponent)
{
    TValueWriter writer(AStream);
    writer.WriteSignature();
    writer.WriteRawStr(AComponent.StreamClassName());
    writer.WriteStr(AComponent.Name);
    WriteStreamProperties(writer, AComponent);
    writer.WriteListEnd();
    writer.WriteListEnd();
}

// Works on an existing instance; the class name is consumed only to reach the body.
void TComponentRecordReader::ReadRecordInto(TStreamComponent& AComponent)
{
    FReader.ReadSignature();
    FReader.ReadRawStr();
    ReadRecordBody(AComponent);
}

std::unique_ptr<TStreamComponent> TComponentRecordReader::ReadRecord()
{
    FReader.ReadSignature();
    const QByteArray className = FReader.ReadRawStr();
    std::unique_ptr<TStreamComponent> component = CreateStreamComponent(className);
    if (!component)
        throw EReadError(QStringLiteral("Class %1 not found").arg(QString::fromUtf8(className)));
    ReadRecordBody(*component);
    return component;
}

void TComponentRecordReader::ReadRecordBody(TStreamComponent& AComponent)
{
    AComponent.Name = FReader.ReadStr();
    // Set before any property is read so setters only store values; cleared on failure too, and
    // only after Loaded has run.
    AComponent.FLoading = true;
    try {
        for (QByteArray path = FReader.ReadRawStr(); !path.isEmpty(); path = FReader.ReadRawStr())
            ReadProperty(AComponent, path);
        // Child components never occur in these records.
        FReader.ReadListEnd();
        AComponent.Loaded();
    } catch (...) {
        AComponent.FLoading = false;
        throw;
    }
    AComponent.FLoading = false;
}

void TComponentRecordReader::ReadProperty(TStreamObject& ARoot, const QByteArray& APath)
{
    // The path is already read, so this is where the value begins; lenient mode rewinds here to
    // skip the whole value even when part of it was consumed.
    const qint64 valueStart = FReader.Stream().Position();
    try {
        TStreamObject* object = &ARoot;
        // Each part before the last must name an Object property of the current object, so
        // "Font.Height" steps into the font and sets its Height; any other part ends the walk with
        // null.
        const QByteArrayList parts = APath.split('.');
        for (qsizetype i = 0; i + 1 < parts.size() && object; ++i) {
            const TStreamProperty* property = FindStreamProperty(*object, parts.at(i));
            object = property && property->Kind == TStreamPropertyKind::Object ? property->Object(*object)
                                                                               : nullptr;
        }
        const TStreamProperty* property = object ? FindStreamProperty(*object, parts.last()) : nullptr;
        if (!property || property->Kind == TStreamPropertyKind::ReadOnly ||
            property->Kind == TStreamPropertyKind::Object)
            throw EReadError(
                QStringLiteral("Error reading %1: Property %1 does not exist").arg(QString::fromUtf8(APath)));
        ReadPropertyValue(*object, *property);
    } catch (const EQZException&) {
        // Strict readers rethrow; lenient ones rewind and skip the value, and a failure of
        // SkipValue itself ends the read. Errors of other types are not caught here.
        if (!FLenient)
            throw;
        // Skipped as the platform's reader does when its error hook handles the error;
        // data that end too early still end the read here.
        FReader.Stream().SetPosition(valueStart);
        FReader.SkipValue();
    }
}

void TComponentRecordReader::ReadPropertyValue(TStreamObject& AObject, const TStreamProperty& AProperty)
{
    using Kind = TStreamPropertyKind;
    // The value is read completely before Set is called, so a failed read leaves the property as
    // it was.
    TPropertyValue value;
    switch (AProperty.Kind) {
    case Kind::Integer:
        value = FReader.ReadInteger();
        break;
    case Kind::Enumeration: {
        // The identifier must equal an entry of Names exactly; its position is the ordinal.
        const qsizetype ordinal = AProperty.Names.indexOf(FReader.ReadIdent());
        if (ordinal < 0)
            throw EReadError(QStringLiteral("Invalid property value"));
        value = qint64(ordinal);
        break;
    }
    case Kind::Set: {
        qint64 bits = 0;
        for (const QByteArray& element : FReader.ReadSet()) {
            // Each element's position in Names is its bit, so fsItalic at position 1 sets the
            // value 2.
            const qsizetype bit = AProperty.Names.indexOf(element);
            if (bit < 0)
                throw EReadError(QStringLiteral("Invalid property value"));
            bits |= qint64(1) << bit;
        }
        value = bits;
        break;
    }
    case Kind::Boolean:
        value = FReader.ReadBoolean();
        break;
    case Kind::Color:
        value = ReadIdentOrInteger(FReader, IdentToColor);
        break;
    case Kind::Charset:
        value = ReadIdentOrInteger(FReader, IdentToCharset);
        break;
    case Kind::AnsiString:
        value = cp1252::encode(FReader.ReadString());
        break;
    case Kind::WideString:
        value = FReader.ReadString();
        break;
    case Kind::Double:
        value = FReader.ReadFloat();
        break;
    case Kind::Binary:
        value = FReader.ReadBinary();
        break;
    case Kind::AnsiLines: {
        QByteArrayList lines;
        FReader.ReadListBegin();
        while (!FReader.EndOfList())
            lines.append(cp1252::encode(FReader.ReadString()));
        FReader.ReadListEnd();
        value = lines;
        break;
    }
    case Kind::WideLines:
    case Kind::WideLinesUTF8:
    case Kind::WideLinesUTF7: {
        QStringList lines;
        FReader.ReadListBegin();
        while (!FReader.EndOfList()) {
            // UTF-8 and UTF-7 lines are decoded from the raw string bytes rather than read as
            // text.
            if (AProperty.Kind == Kind::WideLines)
                lines.append(FReader.ReadString());
            else if (AProperty.Kind == Kind::WideLinesUTF8)
                lines.append(QString::fromUtf8(FReader.ReadStringBytes()));
            else
                lines.append(DecodeUTF7(FReader.ReadStringBytes()));
        }
        FReader.ReadListEnd();
        value = lines;
        break;
    }
    case Kind::Object:
    case Kind::ReadOnly:
        // ReadProperty rejects these kinds before calling here; nothing is set.
        return;
    }
    AProperty.Set(AObject, value);
}
