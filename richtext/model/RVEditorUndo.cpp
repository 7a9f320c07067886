/*
 * Keeps the editor's undo history on the session's QUndoStack and decides how recorded steps are
 * grouped into macros. A step's name comes from NextStepName: a pending custom group name first,
 * then the pending group type, then the step's own type. TakeStepName hands that name out and,
 * outside group mode, drops the pending group. PushStep opens a macro for group mode and one for
 * each compound not yet open, then pushes the step. EndCompound and SetUndoGroupMode(false) close
 * those macros; Undo closes an open group macro first, while Redo refuses to run while one is
 * open.
 */
#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemsUndoCommand.h"

namespace rv {

void TRVEditor::BeginUndoGroup(TRVUndoType type)
{
    TSession& session = Session();
    session.GroupType = type;
    session.GroupName.clear();
}

void TRVEditor::BeginUndoCustomGroup(const QString& name)
{
    TSession& session = Session();
    session.GroupType = rvutCustom;
    session.GroupName = name;
}

void TRVEditor::SetUndoGroupMode(bool on)
{
    TSession& session = Session();
    session.GroupMode = on;
    if (on)
        return;
    // Only a macro that PushStep actually began is ended, so switching group mode off with no
    // recorded step leaves the stack alone.
    if (session.MacroOpen)
        session.UndoStack.endMacro();
    session.MacroOpen = false;
    session.GroupType = rvutNone;
    session.GroupName.clear();
}

int TRVEditor::UndoLimit()
{
    return Session().UndoLimit;
}

void TRVEditor::SetUndoLimit(int limit)
{
    // The stack takes a new limit only while it is empty.
    ClearUndo();
    TSession& session = Session();
    session.UndoLimit = limit;
    // A negative limit reaches the stack as 0, which QUndoStack treats as unlimited. TakeStepName
    // reports false only for a stored limit of exactly 0, so 0 records nothing while -1 records
    // without bound.
    session.UndoStack.setUndoLimit(limit > 0 ? limit : 0);
}

int TRVEditor::UndoCount()
{
    // The index counts the commands below the current position; a macro counts as one command.
    return Session().UndoStack.index();
}

int TRVEditor::RedoCount()
{
    const QUndoStack& stack = Session().UndoStack;
    // For example, 5 commands with the index at 3 leave 2 steps to redo.
    return stack.count() - stack.index();
}

QString TRVEditor::UndoName()
{
    return Session().UndoStack.undoText();
}

void TRVEditor::ClearUndo()
{
    TSession& session = Session();
    session.UndoStack.clear();
    session.MacroOpen = false;
    // Compounds still running record into a fresh stack.
    for (TCompound& compound : session.Compounds)
        compound.Open = false;
}

void TRVEditor::BeginCompound(TRVUndoType type)
{
    // The compound's name is fixed now from the pending group. Its macro is begun only by the
    // first PushStep, so a compound without steps leaves nothing on the stack.
    Session().Compounds.push_back({NextStepName(type), false});
}

void TRVEditor::EndCompound()
{
    TSession& session = Session();
    if (session.Compounds.empty())
        return;
    // Only a compound whose macro was begun ends one; calling endMacro for a macro that was never
    // begun would unbalance the stack.
    const bool open = session.Compounds.back().Open;
    session.Compounds.pop_back();
    if (open)
        session.UndoStack.endMacro();
}

bool TRVEditor::Undo()
{
    TSession& session = Session();
    // Closing the group macro first makes the steps grouped so far undo as one. Group mode stays
    // on, so the next step opens a new macro.
    if (session.MacroOpen) {
        session.UndoStack.endMacro();
        session.MacroOpen = false;
    }
    if (!session.UndoStack.canUndo())
        return false;
    TEditScope scope(*this);
    // When the scope refuses, nothing on the stack has changed and false is returned.
    if (!scope.Allowed())
        return false;
    session.UndoStack.undo();
    session.Modified = true;
    scope.Done();
    return true;
}

bool TRVEditor::Redo()
{
    TSession& session = Session();
    // Redoing inside an open macro would mix redone steps with the macro being recorded, so it is
    // refused.
    if (session.MacroOpen || !session.UndoStack.canRedo())
        return false;
    TEditScope scope(*this);
    if (!scope.Allowed())
        return false;
    session.UndoStack.redo();
    session.Modified = true;
    scope.Done();
    return true;
}

QString TRVEditor::NextStepName(TRVUndoType type)
{
    TSession& session = Session();
    // A custom group name wins over any type, including the step's own.
    if (!session.GroupName.isEmpty())
        return session.GroupName;
    return UndoTypeName(session.GroupType != rvutNone ? session.GroupType : type);
}

bool TRVEditor::TakeStepName(TRVUndoType type, QString& name)
{
    TSession& session = Session();
    // The document is marked modified even when the limit of 0 means the step will not be
    // recorded.
    session.Modified = true;
    name = NextStepName(type);
    if (!session.GroupMode) {
        session.GroupType = rvutNone;
        session.GroupName.clear();
    }
    return session.UndoLimit != 0;
}

void TRVEditor::PushStep(QUndoCommand* step, const QString& name)
{
    TSession& session = Session();
    if (session.GroupMode && !session.MacroOpen) {
        session.UndoStack.beginMacro(name);
        session.MacroOpen = true;
    }
    // Compounds are opened in the order BeginCompound pushed them, so the outermost macro is begun
    // first and nests the later ones.
    for (TCompound& compound : session.Compounds) {
        if (compound.Open)
            continue;
        session.UndoStack.beginMacro(compound.Name);
        compound.Open = true;
    }
    session.UndoStack.push(step);
}

void TRVEditor::AfterUndoStep(const TRVDataPath& path, const TRVSelection& selection)
{
    // When no editor is found for the path, the selection is not restored.
    TRVEditor* editor = EditorFor(path);
    if (editor)
        editor->SetSelection(selection);
}

} // namespace rv
