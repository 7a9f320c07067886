#pragma once

#include "richtext/model/RVStyle.h"
#include "topic/QZXML.h"

#include <forward_list>
#include <memory>
#include <vector>

// The attribute texts of the styles written so far in one write: the sheets do not
// change while it runs. Found by style number, as every run and paragraph asks.
struct TQZXML::TAttributeCache
{
    // The texts of one kind of style, each with what else it was made for.
    class TTexts
    {
    public:
        const QByteArray* Find(int Style, int Context, int Level) const
        {
            // A negative style is beyond the slots as well.
            if (size_t(Style) >= fByStyle.size())
                return nullptr;
            const TSlot& slot = fByStyle[size_t(Style)];
            if (slot.FirstText && slot.FirstContext == Context && slot.FirstLevel == Level)
                return slot.FirstText;
            for (const TEntry& entry : slot.Entries) {
                if (entry.Context == Context && entry.Level == Level)
                    return &entry.Text;
            }
            return nullptr;
        }
        // The text stays where it is while the cache lives.
        const QByteArray& Add(int Style, int Context, int Level, QByteArray Text)
        {
            if (size_t(Style) >= fByStyle.size())
                fByStyle.resize(size_t(Style) + 1);
            TSlot& slot = fByStyle[size_t(Style)];
            const QByteArray& added =
                slot.Entries.emplace_front(TEntry{Context, Level, std::move(Text)}).Text;
            if (!slot.FirstText) {
                slot.FirstText = &added;
                slot.FirstContext = Context;
                slot.FirstLevel = Level;
            }
            return added;
        }

    private:
        struct TEntry
        {
            // The paragraph style of a text or list style; the page break of a paragraph style.
            int Context = 0;
            // The level of a list style.
            int Level = 0;
            QByteArray Text;
        };
        // Most styles are written in one context only, whose text is found in the slot
        // itself. The entries' nodes stay where they are when the slots move.
        struct TSlot
        {
            const QByteArray* FirstText = nullptr;
            int FirstContext = 0;
            int FirstLevel = 0;
            std::forward_list<TEntry> Entries;
        };
        std::vector<TSlot> fByStyle;
    };
    struct TSheet
    {
        const rv::TRVStyle* Sheet = nullptr;
        TTexts TextStyles;
        TTexts ParaStyles;
        TTexts ListStyles;

        // The text style is not to be translated. Asked for every run, and kept here as
        // the styles themselves lie all over memory.
        bool IsProtected(int TextStyle)
        {
            if (fProtected.empty())
                fProtected.resize(size_t(Sheet->TextStyles().Count()), kUnknown);
            // A negative style is beyond the styles as well.
            if (size_t(TextStyle) >= fProtected.size())
                return false;
            qint8& known = fProtected[size_t(TextStyle)];
            if (known == kUnknown)
                known = Sheet->TextStyles()[TextStyle].Protection.Contains(rv::rvprModifyProtect);
            return known != 0;
        }

    private:
        static constexpr qint8 kUnknown = -1;
        std::vector<qint8> fProtected;
    };
    // A topic has a sheet for its header and one for its text.
    std::vector<std::unique_ptr<TSheet>> Sheets;

    TSheet& Of(const rv::TRVStyle& Sheet)
    {
        for (const auto& sheet : Sheets) {
            if (sheet->Sheet == &Sheet)
                return *sheet;
        }
        Sheets.push_back(std::make_unique<TSheet>());
        Sheets.back()->Sheet = &Sheet;
        return *Sheets.back();
    }
};

// One walk of the writer over a document.
struct TQZXML::TWriteState
{
    enum TBlock
    {
        None,
        Para,
        ParaWithTable,
        ListItem
    };
    rv::TRVStyle* RVS = nullptr;
    // The attribute texts of RVS.
    TAttributeCache::TSheet* Sheet = nullptr;
    TBlock Block = None;
    int ParaStyle = -1;
    int ListNo = -1;
    int ListID = 0;
    // Open list levels.
    int OpenLevels = 0;
    // List styles in order of first use: a style's position is its list id.
    std::vector<int>* ListOrder = nullptr;
};

inline const QByteArray& TQZXML::TextStyleAttributes(TWriteState& State, int TextStyle)
{
    if (const QByteArray* cached = State.Sheet->TextStyles.Find(TextStyle, State.ParaStyle, 0))
        return *cached;
    return TextStyleAttributes(*State.RVS, TextStyle, State.ParaStyle);
}

inline const QByteArray& TQZXML::ParaStyleAttributes(TWriteState& State, int ParaStyle, bool PageBreakBefore)
{
    if (const QByteArray* cached = State.Sheet->ParaStyles.Find(ParaStyle, PageBreakBefore, 0))
        return *cached;
    return ParaStyleAttributes(*State.RVS, ParaStyle, PageBreakBefore);
}
