#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <optional>

namespace xml {

// Decodes the five predefined entities and numeric character references;
// anything else (unknown names, bad numbers) stays as written.
QByteArray decodeEntities(QByteArrayView raw);
// The same into a buffer of at least raw.size() bytes; returns the end of what was written.
char* decodeEntities(QByteArrayView raw, char* out);

struct Reference
{
    char32_t code;
    const char* next; // just after the ";"
};

// A numeric reference that starts with the "&" at amp.
std::optional<Reference> readNumericReference(const char* amp, const char* end);

// The reference that starts with the "&" at amp, if it is one of those above.
// The five named ones are most of those in files: they are told by their bytes.
inline std::optional<Reference> readReference(const char* amp, const char* end)
{
    const auto spelled = [amp, end](QByteArrayView name) {
        return end - amp > name.size() && std::memcmp(amp + 1, name.data(), size_t(name.size())) == 0;
    };
    if (spelled("lt;"))
        return Reference{'<', amp + 4};
    if (spelled("gt;"))
        return Reference{'>', amp + 4};
    if (spelled("amp;"))
        return Reference{'&', amp + 5};
    if (spelled("quot;"))
        return Reference{'"', amp + 6};
    if (spelled("apos;"))
        return Reference{'\'', amp + 6};
    return readNumericReference(amp, end);
}

// The entity that stands for a character in XML text and attribute values, or null for one
// written as it stands; the apostrophe only when asked for.
inline const char* EntityOf(char16_t c, bool escapeApostrophe)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\'':
        return escapeApostrophe ? "&apos;" : nullptr;
    default:
        return nullptr;
    }
}

} // namespace xml
