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
    session.UndoStack.setUndoLimit(limit > 0 ? limit : 0);
}

int TRVEditor::UndoCount()
{
    return Session().UndoStack.index();
}

int TRVEditor::RedoCount()
{
    const QUndoStack& stack = Session().UndoStack;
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
    session.CompoundDepth = 0;
}

void TRVEditor::BeginCompound(TRVUndoType type)
{
    TSession& session = Session();
    if (session.UndoLimit == 0)
        return;
    const QString name = NextStepName(type);
    if (session.GroupMode && !session.MacroOpen) {
        session.UndoStack.beginMacro(name);
        session.MacroOpen = true;
    }
    session.UndoStack.beginMacro(name);
    ++session.CompoundDepth;
}

void TRVEditor::EndCompound()
{
    TSession& session = Session();
    if (session.CompoundDepth == 0)
        return;
    --session.CompoundDepth;
    session.UndoStack.endMacro();
}

bool TRVEditor::Undo()
{
    TSession& session = Session();
    if (session.MacroOpen) {
        session.UndoStack.endMacro();
        session.MacroOpen = false;
    }
    if (!session.UndoStack.canUndo())
        return false;
    TEditScope scope(*this);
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
    if (!session.GroupName.isEmpty())
        return session.GroupName;
    return UndoTypeName(session.GroupType != rvutNone ? session.GroupType : type);
}

void TRVEditor::Record(int first, int insertedCount, std::vector<std::unique_ptr<TCustomRVItemInfo>> removed,
                       const TRVSelection& before, const TRVSelection& after, TRVUndoType type)
{
    TRVEditor& root = RootEditor();
    TSession& session = *root.FSession;
    session.Modified = true;
    const QString name = NextStepName(type);
    if (!session.GroupMode) {
        session.GroupType = rvutNone;
        session.GroupName.clear();
    }
    if (session.UndoLimit == 0)
        return;
    auto* step =
        new TRVItemsUndoCommand(root, name, TRVDataPath::Of(FData), first, insertedCount, std::move(removed));
    step->SetSelections(before, after);
    if (session.GroupMode && !session.MacroOpen) {
        session.UndoStack.beginMacro(name);
        session.MacroOpen = true;
    }
    session.UndoStack.push(step);
}

void TRVEditor::AfterUndoStep(const TRVDataPath& path, const TRVSelection& selection)
{
    TRVEditor* editor = EditorFor(path);
    if (editor)
        editor->SetSelection(selection);
}

} // namespace rv
