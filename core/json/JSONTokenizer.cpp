#include "core/json/JSONTokenizer.h"

#include <algorithm>

TJSONTokenizer::TJSONTokenizer() = default;

void TJSONTokenizer::ResetLevel(int adepth)
{
    TJSONTokenerSrec& level = stack[size_t(adepth)];
    level.state = tsEatws;
    level.saved_state = tsStart;
    level.obj.reset();
    level.current.reset();
    level.field_name.clear();
    level.parent.reset();
    level.gparent.reset();
    level.items.clear();
    level.members.clear();
}

// Two places per name, the one used last first: a document's few names rarely push each
// other out. The length and three of the characters tell them apart well enough, at the
// same cost for long names as for short ones.
QString TJSONTokenizer::MemberName(const char16_t* name, int size)
{
    const quint64 key = size == 0 ? 0
                                  : quint64(size) << 48 | quint64(name[0]) << 32 |
                                        quint64(name[size / 2]) << 16 | name[size - 1];
    const size_t pair = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) % (names.size() / 2) * 2;
    auto holds = [&](const QString& cached) {
        return cached.size() == size && std::equal(name, name + size, cached.utf16());
    };
    if (holds(names[pair]))
        return names[pair];
    std::swap(names[pair], names[pair + 1]);
    if (!holds(names[pair]))
        names[pair] = QString(reinterpret_cast<const QChar*>(name), size);
    return names[pair];
}

void TJSONTokenizer::Reset()
{
    for (int i = depth; i >= 0; --i)
        ResetLevel(i);
    depth = 0;
    err = teSuccess;
}
