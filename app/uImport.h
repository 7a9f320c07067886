#pragma once

#include "app/PackageDialog.h"

class TFrmMain;
class TFrmSession;
class TQZDataAbstractionLayer;

// Asks for a translation package (a ZIP or an unzipped package's project file) to import.
class TFrmImport : public TPackageDialog
{
    Q_OBJECT

public:
    explicit TFrmImport(QWidget* AParent = nullptr);

    // Proposes the package beside the project file; a target that cannot be changed keeps
    // OK off.
    void Init(TFrmSession* ASession, TQZDataAbstractionLayer& ADAL);
    void UpdateControls() override;

protected:
    void edFilenameElipsisClick() override;

private:
    TFrmSession* FSession = nullptr;
    bool FReadOnly = false;
};

// "Import Translation...": a package's translations go into the session's translation.
void DoImport(TFrmMain& AMain, TFrmSession& ASession);
