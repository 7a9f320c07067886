#pragma once

#include "core/QZSet.h"
#include "project/styles/QZStyleTypes.h"
#include "richtext/model/RVParaInfo.h"

#include <QString>

// Font attributes a selection shares, or a conversion is to apply.
enum TRVFontAttribute
{
    rvfimTemplateName,
    rvfimFontName,
    rvfimSize,
    rvfimCharset,
    rvfimBold,
    rvfimItalic,
    rvfimUnderline,
    rvfimStrikeout,
    rvfimVShift,
    rvfimColor,
    rvfimAllCaps,
    rvfimOverline,
    rvfimCharScale,
    rvfimCharSpacing,
    rvfimBackColor,
    rvfimUnicode,
    rvfimModifyProtect,
    rvfimAutoswitchProtect,
    rvfimSubSuperScript
};
using TRVFontAttributes = TQZSet<TRVFontAttribute, 19>;

enum TRVParaAttribute
{
    rvpimTemplateName,
    rvpimLeftIndent,
    rvpimFirstIndent,
    rvpimRightIndent,
    rvpimTabs,
    rvpimSpaceBefore,
    rvpimSpaceAfter,
    rvpimAlignment,
    rvpimLineSpacing,
    rvpimNoWrap,
    rvpimKeepLinesTogether,
    rvpimKeepWithNext,
    rvpimParaBackColor,
    rvpimParaBorder
};
using TRVParaAttributes = TQZSet<TRVParaAttribute, 14>;

enum TRVListAttribute
{
    rvlimAllBullets,
    rvlimAllNumbered
};
using TRVListAttributes = TQZSet<TRVListAttribute, 2>;

// What the styles of a selection have in common (the style controls of the topic editor
// show it), and the user data of the style conversions: the attributes to change and
// their new values.
struct TRVConsistentAttributes
{
    TQZRVStyleMode StyleMode = smScreen;
    // "*" until the first style is seen.
    QString FontTemplate = QStringLiteral("*");
    QString ParaTemplate = QStringLiteral("*");
    // Some style of the selection has properties of its own.
    bool FontTemplateModified = false;
    bool ParaTemplateModified = false;
    TRVFontAttributes ConsistentFontAttributes;
    QString FontName;
    int FontSize = 0;
    rv::TColor FontColor = rv::clWindowText;
    rv::TFontStyles FontStyle;
    int FontCharset = rv::DefaultCharset;
    rv::TColor TextBackColor = rv::clNone;
    int VShift = 0;
    rv::TRVSubSuperScriptType SubSuperScriptType = rv::rvsssNormal;
    rv::TRVFontStylesEx FontStyleEx;
    int CharScale = 100;
    int CharSpacing = 0;
    bool Unicode = true;
    // The last text style seen; -1 before the first.
    int CustomTextStyle = -1;
    bool ModifyProtect = false;
    bool AutoswitchProtect = false;
    TRVParaAttributes ConsistentParaAttributes;
    int LeftIndent = 0;
    int FirstIndent = 0;
    int RightIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 100;
    rv::TRVAlignment Alignment = rv::rvaLeft;
    rv::TRVTabInfos Tabs;
    bool NoWrap = false;
    bool KeepLinesTogether = false;
    bool KeepWithNext = false;
    rv::TColor ParaBackColor = rv::clNone;
    rv::TRVBorderStyle ParaBorderStyle = rv::rvbNone;
    rv::TColor ParaBorderColor = rv::clNone;
    int ParaBorderWidth = 0;
    int ParaBorderOffset = 0;
    int ParaBorderSides = 0;
    // The last paragraph style seen; -1 before the first.
    int CustomParaStyle = -1;
    TRVListAttributes ConsistentListAttributes;
    bool AllBullets = false;
    bool AllNumbered = false;
    // The last list seen; -1 before the first.
    int CustomListStyle = -1;
    int SelStartItem = -1;
    int SelStartOffs = 0;
    int SelEndItem = -1;
    int SelEndOffs = 0;
    void* Userdata = nullptr;
};
