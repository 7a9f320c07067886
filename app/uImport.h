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

    // A target that cannot be changed keeps OK off.
    void Init(TQZDataAbstractionLayer& ADAL) override;
    void UpdateControls() override;

protected:
    void edFilenameElipsisClick() override;

private:
    bool FReadOnly = false;
};

// "Import Translation...": a package's translations go into the session's translation.
void DoImport(TFrmMain& AMain, TFrmSession& ASession);
