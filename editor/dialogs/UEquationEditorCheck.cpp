/*
 * Runs the Check button's syntax check and words its errors. While the check equation parses the
 * memo, a guard swaps the engine's error-text hook for one that takes each text from this file's
 * table, indexed by error code. The former hook is restored afterwards. On an error, the caret
 * moves to where parsing stopped and the message is shown; otherwise an information message says
 * the expression is correct.
 */
#include "editor/dialogs/UEquationEditor.h"

#include "core/QZHooks.h"
#include "equation/foundations/MathErrors.h"
#include "equation/syntax/MathEquation.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The form's own wording of the engine's messages, so that they are translated with it.
const char16_t* const kErrorTexts[] = {
    u"Matrix properties command can be used in a matrix or a case environment only",
    u"Invalid function \"%s\"",
    u"The function \"%s\" must have no options",
    u"This function \"%s\" cannot be used here",
    u"Invalid character code \"%s\"",
    u"Invalid color \"%s\"",
    u"\"}\" expected",
    u"\"]\" expected",
    u"Unexpected symbol \"%s\"",
    u"Only one option parameter is allowed",
    u"Invalid parameters count (%d found, %d required) in function \"%s\"",
    u"The atom already has superscript",
    u"The atom already has subscript",
    u"Atom required but \"%s\" found",
    u"Atom required but extended delimiter function found",
    u"Atom required but break properties function found",
    u"Invalid dimension format (<value><unit> or <value><\\const> required)",
    u"Delimiter for infix command required",
    u"End of environment \"%s\" required",
    u"Unexpected end of environment \"%s\" found",
    u"Environment \"%s\" is not supported",
    u"Unexpected symbol \"%s\" in parameter",
    u"Number required, but \"%s\" found",
    u"Positive number required, but \"%s\" found",
    u"Commands for root shifts (\\leftroot, \\uproot) can be used in \\sqrt command option only",
    u"End of \\verb command required",
    u"Command \\root requires \\of command after",
    u"Command \\of allowed only after \\root command",
    u"Command \\buildrel requires \\over command after",
    u"Can be only one infix operator in group",
    u"Invalid macro \"%s\" definition",
    u"The function with name \"%s\" already registered",
    u"Unexpected end of toggle found",
    u"End of \\toggle command required",
    u"Unexpected end of fenced found",
    u"End of \\fenced command required",
    u"The specified stream has an invalid header.",
    u"Atom class on stream differs from object's class.",
    u"Children are not allowed for the token tag",
    u"Invalid MathML root element name \"%s\"",
    u"Incorrect number of children (required: %d, found: %d) for <%s/> tag",
    u"Invalid color \"%s\"",
    u"Invalid attribute %s value \"%s\"",
    u"More than one <mprescripts/> in <mmultiscripts/>",
    u"Unknown MathML tag \"%s\"",
    u"Empty MathML document",
    u"Invalid OMML root element name \"%s\"",
};

// Ties the table's length to the last error code. Adding a code without a text, or a text without
// a code, fails to compile.
static_assert(std::size(kErrorTexts) == meOMMLInvalidRoot + 1, "one text for every code");

void FormErrorText(TMathErrorId ACode, QString& AText)
{
    // Matches the hook's signature and forwards to ErrorText, so a code outside the table gives an
    // empty text.
    AText = TfrmEquationEditor::ErrorText(ACode);
}

// The form's texts stand in the engine's hook while it checks, and the former hook comes
// back however the check ends.
class TErrorTextGuard
{
public:
    // Keeps whatever hook was set before and installs the form's; the destructor puts the kept one
    // back.
    TErrorTextGuard() : FFormer(MathErrorTextHook) { MathErrorTextHook = FormErrorText; }
    ~TErrorTextGuard() { MathErrorTextHook = FFormer; }
    // Copying is deleted because a copy would restore the former hook a second time.
    TErrorTextGuard(const TErrorTextGuard&) = delete;
    TErrorTextGuard& operator=(const TErrorTextGuard&) = delete;

private:
    TMathErrorTextHook FFormer;
};

} // namespace

QString TfrmEquationEditor::ErrorText(int ACode)
{
    // Negative codes and codes past the end of the table give an empty text.
    if (ACode < 0 || ACode >= int(std::size(kErrorTexts)))
        return {};
    return QString::fromUtf16(kErrorTexts[ACode]);
}

void TfrmEquationEditor::btnCheckClick()
{
    QString error;
    int position = 0;
    bool correct = false;
    {
        // The inner block ends the guard's life right after the parse, so the message box below
        // runs with the former hook back in place.
        const TErrorTextGuard guard;
        // Parses the raw memo text with "\n" line breaks, not the CR LF form that ExpressionOf
        // stores.
        correct = FEquation->FromLatexSingleline(memExpression->toPlainText(), error, position);
    }
    if (correct) {
        DoShowMessage(this, QZKindInformation, QStringLiteral("The expression is correct"));
        return;
    }
    // The parser counts from 1; the caret goes before the character it stopped at.
    QTextCursor cursor = memExpression->textCursor();
    // Example: a stop at position 5 puts the caret at 4, before the fifth character. A position of
    // 0 is clamped to 0, and one past the end to the text length.
    cursor.setPosition(qBound(0, position - 1, int(memExpression->toPlainText().size())));
    memExpression->setTextCursor(cursor);
    memExpression->setFocus();
    DoShowMessage(this, QZKindError, error);
}
