/*
 * Runs the type and edit commands. RunType builds a plain TQZMemo, or with --html a
 * TSyntaxHTMLEdit with the link-dialog colouring. It shows and focuses the memo, replays each
 * argument through QTest as typed text or a named key, and prints the escaped text, the selection
 * and the undo step count. Key arguments go through ParseKey, which strips the modifier prefixes
 * and asks NamedKey for the key. RunEdit opens the HTML editor on a file and runs the event loop
 * until the window closes.
 */
#include "tools/memodrv/Command.h"

#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/memo/SyntaxQZHTMLEditLinkDialog.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <climits>
#include <memory>

namespace {

struct TypedKey
{
    // Key_unknown is the default, and RunType treats it as an unknown key.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

Qt::Key NamedKey(const QString& AName)
{
    static const QHash<QString, Qt::Key> names = {
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("BS"), Qt::Key_Backspace},
        {QStringLiteral("Del"), Qt::Key_Delete},   {QStringLiteral("Ins"), Qt::Key_Insert},
        {QStringLiteral("Tab"), Qt::Key_Tab},      {QStringLiteral("Esc"), Qt::Key_Escape},
        {QStringLiteral("Left"), Qt::Key_Left},    {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},    {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PgUp"), Qt::Key_PageUp},  {QStringLiteral("PgDn"), Qt::Key_PageDown},
    };
    if (const auto found = names.find(AName); found != names.end())
        return *found;
    // A single letter or digit names its own key, as in "@C-Z".
    if (AName.size() == 1 && AName[0].unicode() < 128 && AName[0].isLetterOrNumber())
        return Qt::Key(AName[0].toUpper().unicode());
    return Qt::Key_unknown;
}

// "@S-C-Left" and the like; Shift+Tab arrives as its own key, as from a keyboard.
TypedKey ParseKey(const QString& ASpec)
{
    TypedKey typed;
    // Dropping the '@' first, "@S-C-Left" then loses "S-" and "C-" in turn and stops at "Left".
    // Prefixes may come in any order, and a repeated one changes nothing.
    QString name = ASpec.mid(1);
    for (;;) {
        if (name.startsWith(QStringLiteral("S-")))
            typed.modifiers |= Qt::ShiftModifier;
        else if (name.startsWith(QStringLiteral("C-")))
            typed.modifiers |= Qt::ControlModifier;
        else if (name.startsWith(QStringLiteral("A-")))
            typed.modifiers |= Qt::AltModifier;
        else
            break;
        name = name.mid(2);
    }
    typed.key = NamedKey(name);
    // Shift stays among the modifiers alongside Key_Backtab.
    if (typed.key == Qt::Key_Tab && typed.modifiers & Qt::ShiftModifier)
        typed.key = Qt::Key_Backtab;
    return typed;
}

void TypeText(QWidget& AWidget, const QString& AText)
{
    for (const QChar character : AText) {
        // Latin-1 characters go through keyClick, which derives the key from the character. Others
        // are sent as text with no key.
        if (character.unicode() < 256)
            QTest::keyClick(&AWidget, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &AWidget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

QString EscapedMemoText(const QString& AText)
{
    QString escaped = AText;
    // Only carriage return, line feed and tab are rewritten, enough to keep the memo text on one
    // output line.
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return escaped.replace(u'\t', QStringLiteral("\\t"));
}

// type [--html] [--tab N] [--trailing] [--indent-increase] ARG...: types into a shown memo
// and prints its text, its selection and how many steps Undo can take.
int RunType(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    bool html = false;
    bool trailing = false;
    bool increase = false;
    int tabSize = 0;
    QStringList rest = arguments;
    // Options are read only up to the first argument that does not start with "--". A later "--"
    // argument is typed as text.
    while (!rest.isEmpty() && rest[0].startsWith(QStringLiteral("--"))) {
        const QString option = rest.takeFirst();
        if (option == QStringLiteral("--html")) {
            html = true;
        } else if (option == QStringLiteral("--trailing")) {
            trailing = true;
        } else if (option == QStringLiteral("--indent-increase")) {
            increase = true;
        } else if (option == QStringLiteral("--tab") && !rest.isEmpty() && rest[0].toInt() > 0) {
            tabSize = rest.takeFirst().toInt();
        } else {
            err << "memodrv: type takes [--html] [--tab N] [--trailing] [--indent-increase] ARG...\n";
            return 2;
        }
    }
    if (increase && !html) {
        err << "memodrv: --indent-increase needs --html\n";
        return 2;
    }
    std::unique_ptr<TQZMemo> memo;
    if (html) {
        auto edit = std::make_unique<TSyntaxHTMLEdit>();
        ApplyLinkDialogColoring(*edit);
        edit->SetAutoIndentIncrease(increase);
        memo = std::move(edit);
    } else {
        memo = std::make_unique<TQZMemo>();
    }
    // A tab size of 0 leaves the memo's own default.
    if (tabSize > 0)
        memo->SetTabSize(tabSize);
    memo->SetRemoveTrailingSpaces(trailing);
    memo->resize(480, 320);
    memo->show();
    memo->setFocus();
    // Processing events here lets the show and focus events be handled before any key is sent.
    QApplication::processEvents();
    for (const QString& argument : std::as_const(rest)) {
        // A doubled '@' types a literal '@': "@@Home" types "@Home", because mid(1) drops only the
        // first '@'.
        if (argument.startsWith(QStringLiteral("@@"))) {
            TypeText(*memo, argument.mid(1));
            continue;
        }
        if (!argument.startsWith(u'@')) {
            TypeText(*memo, argument);
            continue;
        }
        const TypedKey typed = ParseKey(argument);
        // An unknown key stops the run with exit code 2, before anything is printed to out.
        if (typed.key == Qt::Key_unknown) {
            err << "memodrv: unknown key " << argument << '\n';
            return 2;
        }
        QTest::keyClick(memo.get(), typed.key, typed.modifiers);
    }
    out << EscapedMemoText(memo->Text()) << '\n';
    out << "sel " << memo->SelStart() << ' ' << memo->SelLength() << '\n';
    out << "undo " << memo->UndoSteps() << '\n';
    return 0;
}

// edit FILE: the HTML editor with the script boxes' rules on a UTF-8 file, in a window.
int RunEdit(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "memodrv: cannot read " << arguments[0] << '\n';
        return 1;
    }
    TSyntaxHTMLEdit edit;
    ApplyLinkDialogColoring(edit);
    edit.SetText(QString::fromUtf8(file.readAll()));
    // Clearing the undo history after SetText keeps the loaded file from being an undo step.
    edit.ClearUndo();
    edit.setWindowTitle(arguments[0]);
    edit.resize(720, 520);
    edit.show();
    // The command's exit code is the one the event loop returns when the window closes.
    return QApplication::exec();
}

const Command typeCommands[] = {
    {"type", "[--html] [--tab N] [--trailing] [--indent-increase] ARG...", 1, INT_MAX, RunType},
    {"edit", "FILE", 1, 1, RunEdit},
};

} // namespace

std::span<const Command> TypeCommands()
{
    return typeCommands;
}
