#include "editor/dialogs/QZObjectDialogFactory.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QPushButton>

TEST(ObjectDialogFactory, ReadOnlyObjectsOpenWithOKDisabled)
{
    TQZObjectDialogFactory factory;
    const TQZObjectDialogContext context;
    TQZTopicDocument document;
    TQZLink link(&document.RVData());
    std::unique_ptr<IQZSimpleObjectDialog> dialogs[] = {factory.CreateInsertLinklist(context),
                                                        factory.CreateInsertHTMLCode(context),
                                                        factory.CreateInsertFigureCaption(context)};
    for (auto& dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        auto& form = dynamic_cast<QDialog&>(*dialog);
        SCOPED_TRACE(form.objectName().toStdString());
        for (bool readOnly : {true, false}) {
            dialog->Init(link, QString(), readOnly);
            EXPECT_EQ(ControlNamed<QPushButton>(form, QStringLiteral("BtnOK"))->isEnabled(), !readOnly);
        }
    }
}
