// Feeds arbitrary text to the JSON parser in both modes, to the stream reader in small
// and whole chunks, and as a path to the path evaluator; writes whatever parses and
// reads it back.
#include "core/json/ObjectJSON.h"

#include "core/delphi/MemoryStream.h"

#include <cstdint>
#include <cstdlib>

namespace {

void RoundTrip(const IJSONObject& value)
{
    if (!value)
        return;
    for (const bool indent : {false, true}) {
        for (const bool escape : {false, true}) {
            const QString text = value->AsJSON(indent, escape);
            if (value->CalcSize(indent, escape) != text.size())
                std::abort();
            ParseJSON(text);
        }
    }
    value->Clone()->Clear(true);
}

void EvaluatePath(const QString& path)
{
    const IJSONObject sample = ParseJSON(R"({"a":{"b":[1,{"c":"x"}]},"list":[1,2,3],"n":null,"s":"t"})");
    sample->PutM("f",
                 [](const IJSONObject&, const IJSONObject& params, IJSONObject& result) { result = params; });
    sample->GetO(path);
    sample->Clone()->PutS(path, QStringLiteral("v"));
    sample->Clone()->PutN(path, nullptr);
    sample->Clone()->ForcePath(path, stArray);
    sample->Clone()->Delete(path);
    sample->call(path, QStringLiteral("[1]"));
    sample->Format(path);
    const IJSONObject items = ParseJSON("[1,[2],{\"a\":3}]");
    items->GetO(path);
    items->Clone()->PutI(path, 1);
    items->Clone()->Delete(path);
}

// Storing at a far index fills every slot before it, by design; such paths would only
// measure the allocator.
bool HasLongNumber(const QString& path)
{
    int run = 0;
    for (const QChar c : path) {
        run = c.isDigit() ? run + 1 : 0;
        if (run > 5)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    RoundTrip(ParseJSON(text));
    RoundTrip(TJSONObject::ParseString(text, true, false));

    delphi::TMemoryStream stream(bytes);
    RoundTrip(TJSONObject::ParseStream(stream, false, false));

    TJSONTokenizer tok;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype offset = 0; offset < text.size(); offset += 7) {
        TJSONObject::ParseEx(tok, units + offset, int(std::min<qsizetype>(7, text.size() - offset)), false);
        if (tok.err != teContinue)
            break;
    }

    if (size < 256 && !HasLongNumber(text))
        EvaluatePath(text);
    const IJSONObject asText = TJSONObject::CreateS(text);
    asText->AsDateTime();
    asText->AsInteger();
    asText->AsDouble();
    asText->AsCurrency();
    return 0;
}
