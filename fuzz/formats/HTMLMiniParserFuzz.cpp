#include "formats/HTMLMiniParser.h"

#include <cstddef>
#include <cstdint>

namespace {

// Takes every string an item hands out.
void ReadItem(const THTMLItem& AItem)
{
    AItem.Bytes();
    if (const auto* tag = dynamic_cast<const THTMLTag*>(&AItem)) {
        tag->GetName();
        for (const THTMLParam& param : tag->Params) {
            param.GetRaw();
            param.GetKey();
            param.GetValue();
        }
    }
}

} // namespace

// Bytes parsed as the compiled-help reader parses a sitemap, and with the declaration check on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool checkDeclaration : {false, true}) {
        THTMLParser parser;
        parser.SetCheckDeclaration(checkDeclaration);
        parser.SetOnOnHTMLParseError([](const QByteArray&, const QByteArray&) {});
        parser.Memory = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
        parser.Execute();
        for (const auto& item : parser.parsed)
            ReadItem(*item);
    }
    return 0;
}
