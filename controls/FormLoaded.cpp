/*
 * Tells each descendant widget that implements IQZLoaded, then the form, that the form is
 * complete; findChildren is recursive, so nested controls are reached too.
 */
#include "controls/FormLoaded.h"

#include <QWidget>

void FormLoaded(QWidget* form)
{
    if (!form)
        return;
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<IQZLoaded*>(child))
            control->Loaded();
    }
    if (auto* control = dynamic_cast<IQZLoaded*>(form))
        control->Loaded();
}
