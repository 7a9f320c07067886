#pragma once

#include <QUndoCommand>
#include <utility>

namespace rv {

// An undo step pushed once its change is made: the stack's first redo, which
// comes with the push, does nothing; later ones run Redo.
class TRVRecordedUndoCommand : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;

    void redo() final
    {
        if (!std::exchange(FPushed, false))
            Redo();
    }

protected:
    virtual void Redo() = 0;

private:
    bool FPushed = true;
};

} // namespace rv
