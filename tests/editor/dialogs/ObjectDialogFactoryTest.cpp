/*
 * Checks dialogs made by TQZObjectDialogFactory through their shared interface. Each must disable
 * OK when opened read-only and must end its tab order with its button row. The dialogs are cast to
 * QDialog to reach their widgets by object name.
 */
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
        // Init runs twice on the same dialog, so the second call must enable OK again after the
        // read-only call disabled it.
        for (bool readOnly : {true, false}) {
            dialog->Init(link, QString(), readOnly);
            EXPECT_EQ(ControlNamed<QPushButton>(form, QStringLiteral("BtnOK"))->isEnabled(), !readOnly);
        }
    }
}

TEST(ObjectDialogFactory, TheButtonRowFollowsTheFieldsInTabOrder)
{
    TQZObjectDialogFactory factory;
    const TQZObjectDialogContext context;
    const QStringList row = {QStringLiteral("BtnHelp"), QStringLiteral("BtnOK"), QStringLiteral("BtnCancel")};
    QStringList htmlRow = row;
    // The HTML code dialog has two more buttons, with these names, between Help and OK.
    htmlRow.insert(1, QStringLiteral("Load from File"));
    htmlRow.insert(2, QStringLiteral("Save to File"));
    std::unique_ptr<IQZSimpleObjectDialog> dialogs[] = {
        factory.CreateInsertLinklist(context), factory.CreateInsertHTMLCode(context),
        factory.CreateInsertFigureCaption(context), factory.CreateInsertAnchor(context),
        factory.CreateInsertBarcode(context), factory.CreateInsertComment(context)};
    const QStringList rows[] = {row, htmlRow, row, row, row, row};
    // The count 6 must match both arrays.
    for (int index = 0; index < 6; ++index) {
        auto& form = dynamic_cast<QDialog&>(*dialogs[index]);
        SCOPED_TRACE(form.objectName().toStdString());
        QList<QWidget*> tabbing;
        // Walks the focus chain from the form round to itself, keeping in tab order only the
        // widgets reachable by Tab.
        for (QWidget* widget = form.nextInFocusChain(); widget != &form;
             widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                tabbing << widget;
        }
        QStringList tail;
        // Compares the last widgets of that order, as many as the expected row holds.
        for (QWidget* widget : tabbing.mid(tabbing.size() - rows[index].size()))
            tail << widget->objectName();
        EXPECT_EQ(tail.join(u'|').toStdString(), rows[index].join(u'|').toStdString());
        // The first field, not a button, takes the focus when the dialog opens.
        EXPECT_FALSE(qobject_cast<QPushButton*>(tabbing.first()));
    }
}
