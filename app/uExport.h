#pragma once

#include "app/PackageDialog.h"

class TFrmMain;
class TFrmSession;

// Asks for the file of a translation package to export.
class TFrmExport : public TPackageDialog
{
    Q_OBJECT

public:
    explicit TFrmExport(QWidget* AParent = nullptr);

    void UpdateControls() override;

protected:
    void edFilenameElipsisClick() override;
};

// "Export Translation...": the translation of the session goes into a package.
void DoExport(TFrmMain& AMain, TFrmSession& ASession);
