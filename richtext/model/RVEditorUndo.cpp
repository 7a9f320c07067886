#include "richtext/model/RVData.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVItemsUndoCommand.h"

namespace rv {

void TRVEditor::BeginUndoGroup(TRVUndoType type)
{
    TRVEditor& root = RootEditor();
    root.FGroupType = type;
    root.FGroupName.clear();
}

void TRVEditor::BeginUndoCustomGroup(const QString& name)
{
    TRVEditor& root = RootEditor();
    root.FGroupType = rvutCustom;
    root.FGroupName = name;
}

void TRVEditor::SetUndoGroupMode(bool on)
{
    TRVEditor& root = RootEditor();
    root.FGroupMode = on;
    if (on)
        return;
    if (root.FMacroOpen)
        root.FUndoStack.endMacro();
    root.FMacroOpen = false;
    root.FGroupType = rvutNone;
    root.FGroupName.clear();
}

int TRVEditor::UndoLimit()
{
    return RootEditor().FUndoLimit;
}

void TRVEditor::SetUndoLimit(int limit)
{
    TRVEditor& root = RootEditor();
    // The stack takes a new limit only while it is empty.
    root.ClearUndo();
    root.FUndoLimit = limit;
    root.FUndoStack.setUndoLimit(limit > 0 ? limit : 0);
}

int TRVEditor::UndoCount()
{
    return RootEditor().FUndoStack.index();
}

int TRVEditor::RedoCount()
{
    const QUndoStack& stack = RootEditor().FUndoStack;
    return stack.count() - stack.index();
}

QString TRVEditor::UndoName()
{
    return RootEditor().FUndoStack.undoText();
}

void TRVEditor::ClearUndo()
{
    TRVEditor& root = RootEditor();
    root.FUndoStack.clear();
    root.FMacroOpen = false;
    root.FCompoundDepth = 0;
}

void TRVEditor::BeginCompound(TRVUndoType type)
{
    TRVEditor& root = RootEditor();
    if (root.FUndoLimit == 0)
        return;
    const QString name = NextStepName(type);
    if (root.FGroupMode && !root.FMacroOpen) {
        root.FUndoStack.beginMacro(name);
        root.FMacroOpen = true;
    }
    root.FUndoStack.beginMacro(name);
    ++root.FCompoundDepth;
}

void TRVEditor::EndCompound()
{
    TRVEditor& root = RootEditor();
    if (root.FCompoundDepth == 0)
        return;
    --root.FCompoundDepth;
    root.FUndoStack.endMacro();
}

bool TRVEditor::Undo()
{
    TRVEditor& root = RootEditor();
    if (root.FMacroOpen) {
        root.FUndoStack.endMacro();
        root.FMacroOpen = false;
    }
    if (!root.FUndoStack.canUndo())
        return false;
    TEditScope scope(*this);
    if (!scope.Allowed())
        return false;
    root.FUndoStack.undo();
    root.FModified = true;
    scope.Done();
    return true;
}

bool TRVEditor::Redo()
{
    TRVEditor& root = RootEditor();
    if (root.FMacroOpen || !root.FUndoStack.canRedo())
        return false;
    TEditScope scope(*this);
    if (!scope.Allowed())
        return false;
    root.FUndoStack.redo();
    root.FModified = true;
    scope.Done();
    return true;
}

QString TRVEditor::NextStepName(TRVUndoType type)
{
    TRVEditor& root = RootEditor();
    if (!root.FGroupName.isEmpty())
        return root.FGroupName;
    return UndoTypeName(root.FGroupType != rvutNone ? root.FGroupType : type);
}

void TRVEditor::Record(int first, int insertedCount, std::vector<std::unique_ptr<TCustomRVItemInfo>> removed,
                       const TRVSelection& before, const TRVSelection& after, TRVUndoType type)
{
    TRVEditor& root = RootEditor();
    root.FModified = true;
    const QString name = NextStepName(type);
    if (!root.FGroupMode) {
        root.FGroupType = rvutNone;
        root.FGroupName.clear();
    }
    if (root.FUndoLimit == 0)
        return;
    auto* step =
        new TRVItemsUndoCommand(root, name, TRVDataPath::Of(FData), first, insertedCount, std::move(removed));
    step->SetSelections(before, after);
    if (root.FGroupMode && !root.FMacroOpen) {
        root.FUndoStack.beginMacro(name);
        root.FMacroOpen = true;
    }
    root.FUndoStack.push(step);
}

void TRVEditor::AfterUndoStep(const TRVDataPath& path, const TRVSelection& selection)
{
    TRVEditor* editor = EditorFor(path);
    if (editor)
        editor->SetSelection(selection);
}

} // namespace rv
