/*
 * Draws the toggle dialog for the second toggle of the topic "links" and of the topic "objects".
 * It returns true only when both were saved, and the second shot runs even when the first fails.
 */
#include "tools/appshots/ToggleDialogShots.h"

#include "tools/appshots/EditedObjectShot.h"

bool SaveToggleDialogShots(const QDir& AOut)
{
    bool saved = SaveEditedObjectShot(QStringLiteral("links"), QStringLiteral("toggle"), 2, AOut,
                                      QStringLiteral("toggle-text"));
    saved &= SaveEditedObjectShot(QStringLiteral("objects"), QStringLiteral("toggle"), 2, AOut,
                                  QStringLiteral("toggle-screenshot"));
    return saved;
}
