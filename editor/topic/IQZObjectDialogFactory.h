#pragma once

#include "editor/topic/IQZObjectDialogs.h"

#include <memory>

class TQZDataAbstractionLayer;
class TQZRichView;

// What every edit dialog is made with: the side's store, the topic shown there, the text
// of its title edit, its header and text editors, and the editor that holds the object.
struct TQZObjectDialogContext
{
    TQZDataAbstractionLayer* DAL = nullptr;
    QString TopicID;
    QString Title;
    TQZRichView* HEADER = nullptr;
    TQZRichView* TEXT = nullptr;
    TQZRichView* Editor = nullptr;
};

// Makes the object edit dialogs. A dialog that is not registered is not made (null), and
// the command opens nothing for its kind; the dialogs register a factory of their own.
class IQZObjectDialogFactory
{
public:
    virtual ~IQZObjectDialogFactory() = default;

    virtual std::unique_ptr<IQZInsertLinkDialog> CreateInsertLink(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZOpenPictureDialog> CreateOpenPicture(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZVideoDialog> CreateInsertVideo(const TQZObjectDialogContext&) { return {}; }
    virtual std::unique_ptr<IQZVideoDialog> CreateInsertVistrel(const TQZObjectDialogContext&) { return {}; }
    virtual std::unique_ptr<IQZInsertVariableDialog> CreateInsertVariable(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZSimpleObjectDialog> CreateInsertAnchor(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZSimpleObjectDialog> CreateInsertDef(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZSimpleObjectDialog> CreateInsertHTMLCode(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZInsertCommentDialog> CreateInsertComment(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZInsertSnippetDialog> CreateInsertSnippet(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZInsertToggleDialog> CreateInsertToggle(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZSimpleObjectDialog> CreateInsertBarcode(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZInsertLinklistDialog> CreateInsertLinklist(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZInsertFigureCaptionDialog>
    CreateInsertFigureCaption(const TQZObjectDialogContext&)
    {
        return {};
    }
    virtual std::unique_ptr<IQZEquationEditor> CreateEquationEditor(const TQZObjectDialogContext&)
    {
        return {};
    }
};

// The factory the topic editor uses; one that makes no dialog until another is registered.
IQZObjectDialogFactory& ObjectDialogFactory();
// Takes the factory over; null goes back to the one that makes none.
void RegisterObjectDialogFactory(std::unique_ptr<IQZObjectDialogFactory> AFactory);
