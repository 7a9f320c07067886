/*
 * Splits text into runs of one script, asking HarfBuzz's default Unicode functions for the script
 * of each code point. A run lasts until a non-neutral character of another script appears; neutral
 * characters never close a run, so leading ones join the first resolved run, which starts at 0.
 * Each closed run takes its direction from its script, anything but right-to-left counting as
 * left-to-right.
 */
#include "equation/foundations/ScriptItemizer.h"

namespace {

bool IsNeutralItemScript(hb_script_t AScript)
{
    return AScript == HB_SCRIPT_COMMON || AScript == HB_SCRIPT_INHERITED || AScript == HB_SCRIPT_UNKNOWN;
}

hb_direction_t ItemDirectionOfScript(hb_script_t AScript)
{
    const hb_direction_t d = hb_script_get_horizontal_direction(AScript);
    return d == HB_DIRECTION_RTL ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
}

} // namespace

std::vector<TScriptItem> ItemizeScripts(const QString& AText)
{
    std::vector<TScriptItem> items;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const int length = int(AText.size());
    TScriptItem current;
    bool resolved = false;
    for (int i = 0; i < length;) {
        char32_t cp = AText[i].unicode();
        int units = 1;
        if (AText[i].isHighSurrogate() && i + 1 < length && AText[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(AText[i], AText[i + 1]);
            units = 2;
        }
        const hb_script_t script = hb_unicode_script(unicode, cp);
        if (!IsNeutralItemScript(script)) {
            if (!resolved) {
                current.Script = script;
                resolved = true;
            } else if (script != current.Script) {
                current.Length = i - current.Start;
                current.Direction = ItemDirectionOfScript(current.Script);
                items.push_back(current);
                // Neutral characters just before the change stay in the old run: "ab 12 αβ" gives
                // a Latin run of six units and a Greek run of two.
                current = TScriptItem{i, 0, script, HB_DIRECTION_LTR};
            }
        }
        i += units;
    }
    // Empty text gives no runs.
    if (length > 0) {
        current.Length = length - current.Start;
        current.Direction = ItemDirectionOfScript(current.Script);
        items.push_back(current);
    }
    return items;
}
