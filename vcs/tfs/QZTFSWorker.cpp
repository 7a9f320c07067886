/*
 * Implements the worker base's construction and a registry of worker classes that picks a class by
 * server version and builds a worker from it for a connector.
 */
#include "vcs/tfs/QZTFSWorker.h"

#include "core/delphi/Format.h"

#include <algorithm>

TQZTFSWorker::TQZTFSWorker(TQZTFSConnector* AConnector) : FConnector(AConnector)
{
    FErrorHandler.Clear();
}

TQZTFSWorker::~TQZTFSWorker() = default;

void TQZTFSWorkerFactory::AddClass(const TQZTFSWorkerClass& AWorkerClass)
{
    // An entry equal to one already held in both function pointers is not added twice.
    if (std::find(FWorkerClasses.begin(), FWorkerClasses.end(), AWorkerClass) == FWorkerClasses.end())
        FWorkerClasses.push_back(AWorkerClass);
}

void TQZTFSWorkerFactory::RemoveClass(const TQZTFSWorkerClass& AWorkerClass)
{
    std::erase(FWorkerClasses, AWorkerClass);
}

const TQZTFSWorkerClass* TQZTFSWorkerFactory::FindWorkerClass(double AVersion) const
{
    // Versions are compared by exact double equality. The result points into the vector, so a
    // later AddClass or RemoveClass can invalidate it.
    for (const TQZTFSWorkerClass& workerClass : FWorkerClasses)
        if (workerClass.GetVersionNumber() == AVersion)
            return &workerClass;
    return nullptr;
}

std::unique_ptr<TQZTFSWorker> TQZTFSWorkerFactory::CreateWorker(double AVersion,
                                                                TQZTFSConnector* AConnector) const
{
    const TQZTFSWorkerClass* workerClass = FindWorkerClass(AVersion);
    if (!workerClass)
        throw QZTFSException(delphi::Format(
            QStringLiteral("There is no worker class registered for TFS Version %f"), {AVersion}));
    return workerClass->Create(AConnector);
}

TQZTFSWorkerFactory& TFSWorkerFactory()
{
    // Created on first use and kept until the program ends.
    static TQZTFSWorkerFactory factory;
    return factory;
}
