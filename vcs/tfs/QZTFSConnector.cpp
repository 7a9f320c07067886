#include "vcs/tfs/QZTFSConnector.h"

#include "vcs/tfs/QZTFSProjects.h"
#include "vcs/tfs/QZTFSRecords.h"
#include "vcs/tfs/QZTFSWorkspace.h"

TQZTFSConnector::TQZTFSConnector()
    : FUserInformation(std::make_unique<TQZTFSIdentity>()),
      FRepository(std::make_unique<TQZTFSRepository>(this)),
      FWorkspace(std::make_unique<TQZTFSWorkspace>(this)),
      FProjects(std::make_unique<TQZTFSProjectCollection>(this))
{
    FErrorHandler.Clear();
}

TQZTFSConnector::~TQZTFSConnector()
{
    ResetConnection();
}

TQZTFSWorker* TQZTFSConnector::GetTFSWorker()
{
    if (FTFSWorker && FTFSWorkerVersion() != FTFSVersion)
        FTFSWorker.reset();
    if (!FTFSWorker) {
        FErrorHandler.Clear();
        try {
            const TQZTFSWorkerFactory& factory = TFSWorkerFactory();
            FTFSWorker = factory.CreateWorker(FTFSVersion, this);
            FTFSWorkerVersion = factory.FindWorkerClass(FTFSVersion)->GetVersionNumber;
        } catch (const std::exception& E) {
            FTFSWorker.reset();
            FErrorHandler.ApplyFrom(E);
        }
    }
    return FTFSWorker.get();
}

void TQZTFSConnector::ResetConnection()
{
    FTFSWorker.reset();
    FUserInformation->Clear();
}
