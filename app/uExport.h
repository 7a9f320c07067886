#pragma once

#include "app/PackageDialog.h"

class TFrmMain;
class TFrmSession;
class TQZDataAbstractionLayer;

// Asks for the file of a translation package to export.
class TFrmExport : public TPackageDialog
{
    Q_OBJECT

public:
    explicit TFrmExport(QWidget* AParent = nullptr);

    // Proposes the package beside the project file.
    void Init(TFrmSession* ASession, TQZDataAbstractionLayer& ADAL);
    void UpdateControls() override;

protected:
    void edFilenameElipsisClick() override;

private:
    TFrmSession* FSession = nullptr;
};

// "Export Translation...": the translation of the session goes into a package.
void DoExport(TFrmMain& AMain, TFrmSession& ASession);
