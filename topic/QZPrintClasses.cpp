/*
 * Registers each print object class by name with its factory and its published properties, and
 * stores an object's properties. Every class gets the base properties first, then its own, each
 * with a default and with getter and setter closures working through QVariant. QZPrintClasses
 * builds the table once. FindQZPrintClass looks a class up by name, and StoredQZPrintProperties
 * uses the object's ClassName to list only the values that differ from their defaults.
 */
#include "topic/QZPrintClasses.h"

#include "topic/QZMergePDF.h"
#include "topic/QZPrintImage.h"
#include "topic/QZPrintLabel.h"
#include "topic/QZPrintShape.h"
#include "topic/QZPrintSnippet.h"
#include "topic/QZPrintTopic.h"

namespace {

// A published property of class T read and set through its own accessors.
template <typename T, typename Get, typename Set>
TQZPublishedProperty Published(const char* name, const QVariant& defaultValue, Get get, Set set)
{
    // The closures cast the object to T, so a class's properties must only be used on objects of
    // that class.
    return {QString::fromLatin1(name), defaultValue,
            [get](const TQZPrintObject& object) {
                // Enum getters return int, so enum properties are held in QVariant as plain ints.
                return QVariant::fromValue(get(static_cast<const T&>(object)));
            },
            [set](TQZPrintObject& object, const QVariant& value) {
                set(static_cast<T&>(object), value);
            }};
}

// The properties every print class publishes, in this order, ahead of its own.
std::vector<TQZPublishedProperty> BaseProperties()
{
    using O = TQZPrintObject;
    return {
        Published<O>(
            "twLeft", 0, [](const O& o) { return o.twLeft(); },
            [](O& o, const QVariant& v) { o.SettwLeft(v.toInt()); }),
        Published<O>(
            "twTop", 0, [](const O& o) { return o.twTop(); },
            [](O& o, const QVariant& v) { o.SettwTop(v.toInt()); }),
        Published<O>(
            "twWidth", 0, [](const O& o) { return o.twWidth(); },
            [](O& o, const QVariant& v) { o.SettwWidth(v.toInt()); }),
        Published<O>(
            "twHeight", 0, [](const O& o) { return o.twHeight(); },
            [](O& o, const QVariant& v) { o.SettwHeight(v.toInt()); }),
        Published<O>(
            "Group", 0, [](const O& o) { return o.Group; },
            [](O& o, const QVariant& v) { o.Group = v.toInt(); }),
        Published<O>(
            "ExpandWithBand", false, [](const O& o) { return o.ExpandWithBand; },
            [](O& o, const QVariant& v) { o.ExpandWithBand = v.toBool(); }),
        Published<O>(
            "MoveWithBand", false, [](const O& o) { return o.MoveWithBand; },
            [](O& o, const QVariant& v) { o.MoveWithBand = v.toBool(); }),
        Published<O>(
            "MoveWithMargin", false, [](const O& o) { return o.MoveWithMargin(); },
            [](O& o, const QVariant& v) { o.SetMoveWithMargin(v.toBool()); }),
        Published<O>(
            "PrintOnPage", int(ppAll), [](const O& o) { return int(o.PrintOnPage); },
            [](O& o, const QVariant& v) { o.PrintOnPage = TQZPrintOnPage(v.toInt()); }),
        Published<O>(
            "LinkAction", int(laNone), [](const O& o) { return int(o.LinkAction); },
            [](O& o, const QVariant& v) { o.LinkAction = TQZPDFLinkAction(v.toInt()); }),
        Published<O>(
            "HRef", QString(), [](const O& o) { return o.HRef; },
            [](O& o, const QVariant& v) { o.HRef = v.toString(); }),
        Published<O>(
            "DesignAnchors", akLeft | akTop, [](const O& o) { return o.DesignAnchors; },
            [](O& o, const QVariant& v) { o.DesignAnchors = v.toInt(); }),
    };
}

template <typename T> TQZPrintClass Class(const char* name, std::vector<TQZPublishedProperty> own)
{
    // The base properties come first, so stored output lists them before the class's own.
    std::vector<TQZPublishedProperty> properties = BaseProperties();
    properties.insert(properties.end(), own.begin(), own.end());
    // The factory creates an object of T under the given parent page.
    return {QString::fromLatin1(name), [](IQZPrintPage* parent) { return std::make_unique<T>(parent); },
            std::move(properties)};
}

std::vector<TQZPrintClass> MakeClasses()
{
    using L = TQZPrintLabel;
    using I = TQZPrintImage;
    using M = TQZMergePDF;
    // The no-colour value as an int, matching the int the colour getters return.
    const QVariant none = int(rv::clNone);
    std::vector<TQZPrintClass> classes;
    classes.push_back(Class<L>(
        "TQZPrintLabel", {
                             Published<L>(
                                 "Caption", QStringLiteral("Label"), [](const L& o) { return o.Caption; },
                                 [](L& o, const QVariant& v) { o.Caption = v.toString(); }),
                             Published<L>(
                                 "Data", QString(), [](const L& o) { return o.Data; },
                                 [](L& o, const QVariant& v) { o.Data = v.toString(); }),
                             Published<L>(
                                 "Alignment", int(taLeftJustify), [](const L& o) { return int(o.Alignment); },
                                 [](L& o, const QVariant& v) { o.Alignment = TAlignment(v.toInt()); }),
                             Published<L>(
                                 "JustifyText", false, [](const L& o) { return o.JustifyText; },
                                 [](L& o, const QVariant& v) { o.JustifyText = v.toBool(); }),
                             Published<L>(
                                 "VAlign", int(vaTop), [](const L& o) { return int(o.VAlign); },
                                 [](L& o, const QVariant& v) { o.VAlign = TQZVAlign(v.toInt()); }),
                             Published<L>(
                                 "FontSize", 10.0, [](const L& o) { return o.FontSize(); },
                                 [](L& o, const QVariant& v) { o.SetFontSize(v.toDouble()); }),
                             Published<L>(
                                 "Color", none, [](const L& o) { return int(o.Color); },
                                 [](L& o, const QVariant& v) { o.Color = v.toInt(); }),
                             Published<L>(
                                 "AllCaps", false, [](const L& o) { return o.AllCaps; },
                                 [](L& o, const QVariant& v) { o.AllCaps = v.toBool(); }),
                             Published<L>(
                                 "BackgroundColor", none, [](const L& o) { return int(o.BackgroundColor); },
                                 [](L& o, const QVariant& v) { o.BackgroundColor = v.toInt(); }),
                             Published<L>(
                                 "ParentFont", true, [](const L& o) { return o.ParentFont(); },
                                 [](L& o, const QVariant& v) { o.SetParentFont(v.toBool()); }),
                             Published<L>(
                                 "Transparent", true, [](const L& o) { return o.Transparent; },
                                 [](L& o, const QVariant& v) { o.Transparent = v.toBool(); }),
                             Published<L>(
                                 "Wordwrap", false, [](const L& o) { return o.Wordwrap; },
                                 [](L& o, const QVariant& v) { o.Wordwrap = v.toBool(); }),
                         }));
    // A shape defaults to a horizontal line.
    classes.push_back(Class<TQZPrintShape>(
        "TQZPrintShape",
        {Published<TQZPrintShape>(
            "Shape", int(stHorzline), [](const TQZPrintShape& o) { return int(o.Shape); },
            [](TQZPrintShape& o, const QVariant& v) { o.Shape = TQZShapeType(v.toInt()); })}));
    // An image defaults to stretching with its ratio kept.
    classes.push_back(Class<I>(
        "TQZPrintImage", {
                             Published<I>(
                                 "IsFeatureImage", false, [](const I& o) { return o.IsFeatureImage; },
                                 [](I& o, const QVariant& v) { o.IsFeatureImage = v.toBool(); }),
                             Published<I>(
                                 "PictureName", QString(), [](const I& o) { return o.PictureName; },
                                 [](I& o, const QVariant& v) { o.PictureName = v.toString(); }),
                             Published<I>(
                                 "DrawMode", int(dmStretchRatio), [](const I& o) { return int(o.DrawMode); },
                                 [](I& o, const QVariant& v) { o.DrawMode = TQZDrawMode(v.toInt()); }),
                         }));
    // Widow and orphan control is on by default.
    classes.push_back(Class<TQZPrintTopic>(
        "TQZPrintTopic",
        {Published<TQZPrintTopic>(
            "WidowOrphanControl", true, [](const TQZPrintTopic& o) { return o.WidowOrphanControl; },
            [](TQZPrintTopic& o, const QVariant& v) { o.WidowOrphanControl = v.toBool(); })}));
    classes.push_back(Class<TQZPrintSnippet>(
        "TQZPrintSnippet", {Published<TQZPrintSnippet>(
                               "Source", QString(), [](const TQZPrintSnippet& o) { return o.Source; },
                               [](TQZPrintSnippet& o, const QVariant& v) { o.Source = v.toString(); })}));
    // Filename is published, not Source, so storing never opens the file. PageRange goes through
    // SetPageRange, which also reselects the first page.
    classes.push_back(
        Class<M>("TQZMergePDF", {
                                    Published<M>(
                                        "Filename", QString(), [](const M& o) { return o.Filename; },
                                        [](M& o, const QVariant& v) { o.Filename = v.toString(); }),
                                    Published<M>(
                                        "PageRange", QString(), [](const M& o) { return o.PageRange(); },
                                        [](M& o, const QVariant& v) { o.SetPageRange(v.toString()); }),
                                    Published<M>(
                                        "PathAbsolute", false, [](const M& o) { return o.PathAbsolute; },
                                        [](M& o, const QVariant& v) { o.PathAbsolute = v.toBool(); }),
                                }));
    // Classes keep this order in the table and in lookups.
    return classes;
}

} // namespace

const std::vector<TQZPrintClass>& QZPrintClasses()
{
    // Built on first call and kept for the process, so the returned pointers and references stay
    // valid.
    static const std::vector<TQZPrintClass> classes = MakeClasses();
    return classes;
}

const TQZPrintClass* FindQZPrintClass(const QString& Name)
{
    // Names compare ignoring case, and the first match is returned.
    for (const TQZPrintClass& printClass : QZPrintClasses())
        if (printClass.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return &printClass;
    // Null for a name that no class has.
    return nullptr;
}

std::vector<std::pair<QString, QVariant>> StoredQZPrintProperties(const TQZPrintObject& Object)
{
    std::vector<std::pair<QString, QVariant>> stored;
    const TQZPrintClass* printClass = FindQZPrintClass(Object.ClassName());
    // An object whose class name is not registered stores nothing.
    if (!printClass)
        return stored;
    for (const TQZPublishedProperty& property : printClass->Properties) {
        const QVariant value = property.Get(Object);
        // Only values that differ from their defaults are kept; a label moved to twLeft 100 with
        // everything else at default stores just twLeft = 100, in published order.
        if (value != property.Default)
            stored.emplace_back(property.Name, value);
    }
    return stored;
}
