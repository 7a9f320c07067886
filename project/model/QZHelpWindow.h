/*
 * Wraps the window record of a compiled help file: indexed text, integer and boolean accessors
 * over a list of "name=value" lines. The named properties each forward to one index, whose stored
 * name comes from the table in the implementation, and GetData returns the lines as they stand for
 * writing back.
 */
#pragma once

#include "core/BRKAnsiStrings.h"

#include <QString>

// The window record of a compiled help file: name=value lines with fixed
// names, read and written through indexed properties.
class TQZHelpWindow
{
public:
    // A default window has no lines, so every text reads empty, every integer 0 and every boolean
    // false.
    TQZHelpWindow() = default;
    explicit TQZHelpWindow(const QByteArray& AData);
    // Same as the explicit constructor.
    static TQZHelpWindow CreateFromData(const QByteArray& AData) { return TQZHelpWindow(AData); }

    // Only the lines are returned; HTMLTemplate is not part of the data.
    QByteArray GetData() const;
    // Edits through this list bypass the typed setters and their removal of empty values.
    TAnsiStringList& Items() { return FItems; }
    // Held beside the lines and never written into them.
    QString HTMLTemplate;

    // Each property's index matches the position of its stored name in the table, 0 to 22;
    // changing an index renames the line it reads.
    QString Caption() const { return GetText(0); }
    void SetCaption(const QString& Value) { SetText(0, Value); }
    int HeaderColor() const { return GetInteger(1); }
    void SetHeaderColor(int Value) { SetInteger(1, Value); }
    int TextColor() const { return GetInteger(2); }
    void SetTextColor(int Value) { SetInteger(2, Value); }
    int Left() const { return GetInteger(3); }
    void SetLeft(int Value) { SetInteger(3, Value); }
    int Top() const { return GetInteger(4); }
    void SetTop(int Value) { SetInteger(4, Value); }
    int Width() const { return GetInteger(5); }
    void SetWidth(int Value) { SetInteger(5, Value); }
    int Height() const { return GetInteger(6); }
    void SetHeight(int Value) { SetInteger(6, Value); }
    bool HLPAutosize() const { return GetBoolean(7); }
    void SetHLPAutosize(bool Value) { SetBoolean(7, Value); }
    bool HLPMaximize() const { return GetBoolean(8); }
    void SetHLPMaximize(bool Value) { SetBoolean(8, Value); }
    // Stored under "HLPKeepontop", the spelling existing files use.
    bool HLPKeepOnTop() const { return GetBoolean(9); }
    void SetHLPKeepOnTop(bool Value) { SetBoolean(9, Value); }
    bool HLPAbsolute() const { return GetBoolean(10); }
    void SetHLPAbsolute(bool Value) { SetBoolean(10, Value); }
    int HLPButtons() const { return GetInteger(11); }
    void SetHLPButtons(int Value) { SetInteger(11, Value); }
    bool CHMHasNavigation() const { return GetBoolean(12); }
    void SetCHMHasNavigation(bool Value) { SetBoolean(12, Value); }
    bool CHMHasSearch() const { return GetBoolean(13); }
    void SetCHMHasSearch(bool Value) { SetBoolean(13, Value); }
    bool CHMHasFavorite() const { return GetBoolean(14); }
    void SetCHMHasFavorite(bool Value) { SetBoolean(14, Value); }
    bool CHMSaveRegistry() const { return GetBoolean(15); }
    void SetCHMSaveRegistry(bool Value) { SetBoolean(15, Value); }
    int CHMButtons() const { return GetInteger(16); }
    void SetCHMButtons(int Value) { SetInteger(16, Value); }
    int CHMNavPanelWidth() const { return GetInteger(17); }
    void SetCHMNavPanelWidth(int Value) { SetInteger(17, Value); }
    QString CHMHomeLink() const { return GetText(18); }
    void SetCHMHomeLink(const QString& Value) { SetText(18, Value); }
    QString CHMJump1Caption() const { return GetText(19); }
    void SetCHMJump1Caption(const QString& Value) { SetText(19, Value); }
    QString CHMJump1Link() const { return GetText(20); }
    void SetCHMJump1Link(const QString& Value) { SetText(20, Value); }
    QString CHMJump2Caption() const { return GetText(21); }
    void SetCHMJump2Caption(const QString& Value) { SetText(21, Value); }
    QString CHMJump2Link() const { return GetText(22); }
    void SetCHMJump2Link(const QString& Value) { SetText(22, Value); }

    // Text: the stored value, empty when absent; setting the empty text deletes the line.
    QString GetText(int Index) const;
    // The text passes through the code page conversion before it is stored.
    void SetText(int Index, const QString& Value);
    // Integer: decimal text, 0 when absent or not a number.
    int GetInteger(int Index) const;
    // Zero is stored as "0"; an integer never removes its line.
    void SetInteger(int Index, int Value);
    // Boolean: True only for "1"; stored as "1" or "0".
    bool GetBoolean(int Index) const;
    void SetBoolean(int Index, bool Value);

private:
    QByteArray Value(int Index) const;
    void SetValue(int Index, const QByteArray& Value);

    TAnsiStringList FItems;
};
