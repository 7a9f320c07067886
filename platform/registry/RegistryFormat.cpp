/*
 * Turns a registry hive into line-based UTF-8 text and back. serialize writes a header comment,
 * then a "[path]" line for each key with one "name"=type:value line per value. parse rebuilds the
 * hive line by line and fails as a whole on any line it cannot read. escaped and unescaped keep
 * names, paths and strings intact across that round trip.
 */
#include "platform/registry/RegistryFormat.h"

#include <QStringView>

namespace platform::registry::format {
namespace {
// parse skips it like any line starting with ';'.
constexpr char kHeader[] = "; lingrove registry 1";

QString escaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text[index];
        const bool pairedSurrogate =
            c.isSurrogate() &&
            ((c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) ||
             (c.isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate()));
        if (c == u'\\' || c == u'"') {
            result += u'\\';
            result += c;
        } else if (c == u'\n')
            result += QLatin1String("\\n");
        else if (c == u'\r')
            result += QLatin1String("\\r");
        else if (c == u'\t')
            result += QLatin1String("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.isSurrogate() && !pairedSurrogate))
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

// Reads escaped text from position up to the terminator (or the end when it is null).
std::optional<QString> unescaped(QStringView line, qsizetype& position, QChar terminator)
{
    QString result;
    while (position < line.size()) {
        const QChar c = line[position++];
        // A null terminator reads to the end of the line; otherwise position ends just past the
        // terminator.
        if (!terminator.isNull() && c == terminator)
            return result;
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (position >= line.size())
            return std::nullopt;
        const QChar code = line[position++];
        if (code == u'n')
            result += u'\n';
        else if (code == u'r')
            result += u'\r';
        else if (code == u't')
            result += u'\t';
        else if (code == u'u') {
            bool ok = false;
            const ushort unit = position + 4 <= line.size() ? line.mid(position, 4).toUShort(&ok, 16) : 0;
            if (!ok)
                return std::nullopt;
            result += QChar(unit);
            position += 4;
        } else
            result += code;
    }
    // The line ran out before the closing terminator.
    if (!terminator.isNull())
        return std::nullopt;
    return result;
}

QString dataText(const RegistryData& data)
{
    // The three forms read string:"a\"b", integer:-5 and binary:0aff.
    if (const auto* text = std::get_if<QString>(&data))
        return QStringLiteral("string:\"%1\"").arg(escaped(*text));
    if (const auto* number = std::get_if<qint32>(&data))
        return QStringLiteral("integer:%1").arg(*number);
    return QStringLiteral("binary:") + QString::fromLatin1(std::get<QByteArray>(data).toHex());
}

std::optional<RegistryData> parseData(QStringView text)
{
    if (text.startsWith(QLatin1String("string:\""))) {
        qsizetype position = 8;
        const std::optional<QString> value = unescaped(text, position, u'"');
        // Nothing may follow the closing quote.
        if (!value || position != text.size())
            return std::nullopt;
        return RegistryData(*value);
    }
    if (text.startsWith(QLatin1String("integer:"))) {
        bool ok = false;
        // toInt fails on text outside the 32-bit range, so such a line is rejected.
        const qint32 number = text.mid(8).toInt(&ok);
        return ok ? std::optional<RegistryData>(number) : std::nullopt;
    }
    if (text.startsWith(QLatin1String("binary:"))) {
        const QByteArray hex = text.mid(7).toLatin1();
        const auto decoded = QByteArray::fromHex(hex);
        // Re-encoding must give back the same text, which rejects an odd length and any non-hex
        // character.
        if (hex.size() % 2 != 0 || decoded.toHex() != hex.toLower())
            return std::nullopt;
        return RegistryData(decoded);
    }
    return std::nullopt;
}

bool parseValue(QStringView line, RegistryKey& key)
{
    // Starts past the opening quote, which parse checked; '=' must follow the name directly.
    qsizetype position = 1;
    const std::optional<QString> name = unescaped(line, position, u'"');
    if (!name || position >= line.size() || line[position] != u'=')
        return false;
    const std::optional<RegistryData> data = parseData(line.mid(position + 1));
    if (!data)
        return false;
    key.setValue(*name, *data);
    return true;
}

std::optional<QString> parseSection(QStringView line)
{
    if (!line.endsWith(u']'))
        return std::nullopt;
    qsizetype position = 0;
    // Drops the brackets and unescapes the rest to its end.
    return unescaped(line.mid(1, line.size() - 2), position, QChar());
}
} // namespace

QByteArray serialize(const RegistryHive& hive)
{
    QString text = QLatin1String(kHeader) + u'\n';
    for (const RegistryKey* key : hive.keys()) {
        // The root key is written only when it holds values.
        if (key->path.isEmpty() && key->values.isEmpty())
            continue;
        text += u'\n' + QStringLiteral("[%1]\n").arg(escaped(key->path));
        for (const RegistryValue& value : key->values)
            text += QStringLiteral("\"%1\"=%2\n").arg(escaped(value.name), dataText(value.data));
    }
    return text.toUtf8();
}

std::optional<RegistryHive> parse(const QByteArray& text)
{
    RegistryHive hive;
    std::optional<QString> keyPath;
    const QString decoded = QString::fromUtf8(text);
    for (QStringView line : QStringTokenizer(decoded, u'\n')) {
        // Machine stores may be written by hand on any system.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const std::optional<QString> path = parseSection(line);
            if (!path)
                return std::nullopt;
            // A section creates its key even without values, so empty keys survive a round trip.
            hive.createKey(*path);
            keyPath = path;
            continue;
        }
        // A value line before any section, or any unreadable line, fails the whole parse; findKey
        // returns the key the last section created.
        if (!keyPath || !line.startsWith(u'"') || !parseValue(line, *hive.findKey(*keyPath)))
            return std::nullopt;
    }
    return hive;
}

} // namespace platform::registry::format
