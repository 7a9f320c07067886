// Typing at the end of the 5,000-paragraph document through the editor control,
// side by side with QTextEdit over QTextDocument: each keystroke is a key event
// followed by a repaint of the part in view.
#include "RichTextBenchDocument.h"

#include "richtext/view/EditorControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace RichTextBenchDocument;

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
}

void BM_TypeAtEndThroughEditor(benchmark::State& state)
{
    rv::EditorControl editor;
    Build(editor);
    PressKey(editor, Qt::Key_End, Qt::ControlModifier);
    for (auto _ : state) {
        PressKey(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        editor.viewport()->repaint();
    }
}
BENCHMARK(BM_TypeAtEndThroughEditor)->Unit(benchmark::kMicrosecond);

void BM_TypeAtEndQTextEdit(benchmark::State& state)
{
    QTextDocument document;
    Build(document);
    QTextEdit edit;
    edit.setDocument(&document);
    edit.resize(LayoutWidth, ViewHeight);
    edit.show();
    PressKey(edit, Qt::Key_End, Qt::ControlModifier);
    for (auto _ : state) {
        PressKey(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        edit.viewport()->repaint();
    }
}
BENCHMARK(BM_TypeAtEndQTextEdit)->Unit(benchmark::kMicrosecond);

} // namespace
