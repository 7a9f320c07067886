/*
 * Converts stored shortcut integers to Qt key combinations and back. The forward path decodes the
 * low byte by ranges for digits, letters, keypad digits and function keys, then by the named-key
 * table. The reverse path uses the same ranges and table, matched on key and keypad flag, then
 * falls back to the table of shifted symbols. Modifier bits are mapped separately, and only Shift,
 * Ctrl and Alt survive a round trip.
 */
#include "gfx/ShortCutKeys.h"

#include <array>
#include <utility>

namespace {

// Selects the virtual key byte; the modifier bits lie above it.
constexpr qint32 kShortCutKeyMask = 0xFF;

// Keypad says whether the Qt key arrives with Qt::KeypadModifier, which tells keys such as the two
// minus keys apart.
struct ShortCutKeyPair
{
    quint8 VirtualKey;
    Qt::Key Key;
    bool Keypad;
};

// The virtual keys outside the runs of digits, letters and function keys.
constexpr std::array<ShortCutKeyPair, 36> kShortCutNamedKeys{{
    {0x08, Qt::Key_Backspace, false}, {0x09, Qt::Key_Tab, false},          {0x0D, Qt::Key_Return, false},
    {0x13, Qt::Key_Pause, false},     {0x1B, Qt::Key_Escape, false},       {0x20, Qt::Key_Space, false},
    {0x21, Qt::Key_PageUp, false},    {0x22, Qt::Key_PageDown, false},     {0x23, Qt::Key_End, false},
    {0x24, Qt::Key_Home, false},      {0x25, Qt::Key_Left, false},         {0x26, Qt::Key_Up, false},
    {0x27, Qt::Key_Right, false},     {0x28, Qt::Key_Down, false},         {0x2C, Qt::Key_Print, false},
    {0x2D, Qt::Key_Insert, false},    {0x2E, Qt::Key_Delete, false},       {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},       {0x6D, Qt::Key_Minus, true},         {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},      {0xBA, Qt::Key_Semicolon, false},    {0xBB, Qt::Key_Equal, false},
    {0xBC, Qt::Key_Comma, false},     {0xBD, Qt::Key_Minus, false},        {0xBE, Qt::Key_Period, false},
    {0xBF, Qt::Key_Slash, false},     {0xC0, Qt::Key_QuoteLeft, false},    {0xDB, Qt::Key_BracketLeft, false},
    {0xDC, Qt::Key_Backslash, false}, {0xDD, Qt::Key_BracketRight, false}, {0xDE, Qt::Key_Apostrophe, false},
    {0x0D, Qt::Key_Enter, true},      {0x09, Qt::Key_Backtab, false},      {0x2E, Qt::Key_Delete, true},
}};

// With Shift held the keyboard reports the shifted symbol of a key (US layout); the stored
// form names the key itself.
constexpr std::array<std::pair<Qt::Key, quint8>, 21> kShortCutShiftedSymbols{{
    {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},     {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'}, {Qt::Key_Underscore, 0xBD}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_Colon, 0xBA},     {Qt::Key_Less, 0xBC},       {Qt::Key_Greater, 0xBE},
    {Qt::Key_Question, 0xBF},  {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Bar, 0xDC},       {Qt::Key_BraceRight, 0xDD}, {Qt::Key_QuoteDbl, 0xDE},
}};

Qt::KeyboardModifiers shortCutModifiers(qint32 AShortCut)
{
    Qt::KeyboardModifiers modifiers;
    if (AShortCut & ShortCutShift)
        modifiers |= Qt::ShiftModifier;
    if (AShortCut & ShortCutCtrl)
        modifiers |= Qt::ControlModifier;
    if (AShortCut & ShortCutAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

qint32 shortCutModifierBits(Qt::KeyboardModifiers AModifiers)
{
    // Qt::KeypadModifier, Meta and any other modifier have no bit and are dropped.
    qint32 bits = 0;
    if (AModifiers & Qt::ShiftModifier)
        bits |= ShortCutShift;
    if (AModifiers & Qt::ControlModifier)
        bits |= ShortCutCtrl;
    if (AModifiers & Qt::AltModifier)
        bits |= ShortCutAlt;
    return bits;
}

quint8 virtualKeyOf(Qt::Key AKey, bool AKeypad)
{
    if (AKey >= Qt::Key_0 && AKey <= Qt::Key_9)
        return quint8((AKeypad ? 0x60 : '0') + (AKey - Qt::Key_0));
    if (AKey >= Qt::Key_A && AKey <= Qt::Key_Z)
        return quint8('A' + (AKey - Qt::Key_A));
    // F1 to F24 are contiguous both in Qt and in the stored form, which starts them at 0x70.
    if (AKey >= Qt::Key_F1 && AKey <= Qt::Key_F24)
        return quint8(0x70 + (AKey - Qt::Key_F1));
    for (const ShortCutKeyPair& pair : kShortCutNamedKeys)
        if (pair.Key == AKey && pair.Keypad == AKeypad)
            return pair.VirtualKey;
    // This is reached only for keys the named table lacks. Shift+1 reported as Qt::Key_Exclam
    // stores '1'. A non-keypad Key_Asterisk stores '8', because the named table lists the asterisk
    // only for the keypad.
    for (const auto& [symbol, virtualKey] : kShortCutShiftedSymbols)
        if (symbol == AKey && !AKeypad)
            return virtualKey;
    // 0 tells the caller that the key has no stored form.
    return 0;
}

} // namespace

QKeyCombination ShortCutToKeyCombination(qint32 AShortCut)
{
    const int virtualKey = AShortCut & kShortCutKeyMask;
    const Qt::KeyboardModifiers modifiers = shortCutModifiers(AShortCut);
    if (virtualKey >= '0' && virtualKey <= '9')
        return QKeyCombination(modifiers, Qt::Key(Qt::Key_0 + virtualKey - '0'));
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QKeyCombination(modifiers, Qt::Key(Qt::Key_A + virtualKey - 'A'));
    // 0x60 to 0x69 come back as digit keys carrying Qt::KeypadModifier.
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return QKeyCombination(modifiers | Qt::KeypadModifier, Qt::Key(Qt::Key_0 + virtualKey - 0x60));
    // 0x70 to 0x87 are the 24 function keys.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return QKeyCombination(modifiers, Qt::Key(Qt::Key_F1 + virtualKey - 0x70));
    // The first pair of a virtual key is its own; later ones only read other reports of it.
    for (const ShortCutKeyPair& pair : kShortCutNamedKeys)
        if (pair.VirtualKey == virtualKey)
            return QKeyCombination(pair.Keypad ? modifiers | Qt::KeypadModifier : modifiers, pair.Key);
    // Shortcut 0, or a byte that no range or table entry covers, gives key 0.
    return QKeyCombination(modifiers, Qt::Key(0));
}

QKeySequence ShortCutToKeySequence(qint32 AShortCut)
{
    const QKeyCombination key = ShortCutToKeyCombination(AShortCut);
    // Key 0 becomes an empty sequence rather than a sequence holding key 0.
    return key.key() == Qt::Key(0) ? QKeySequence() : QKeySequence(key);
}

qint32 KeyCombinationToShortCut(QKeyCombination AKey)
{
    const bool keypad = AKey.keyboardModifiers() & Qt::KeypadModifier;
    const quint8 virtualKey = virtualKeyOf(AKey.key(), keypad);
    // A key without a virtual key gives 0 even when modifiers were held. Example: Ctrl+Shift+A
    // stores 'A' | 0x4000 | 0x2000.
    return virtualKey == 0 ? 0 : virtualKey | shortCutModifierBits(AKey.keyboardModifiers());
}

qint32 KeySequenceToShortCut(const QKeySequence& ASequence)
{
    // Only the first combination of a multi-key sequence is stored; the rest are dropped.
    return ASequence.isEmpty() ? 0 : KeyCombinationToShortCut(ASequence[0]);
}
