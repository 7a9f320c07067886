#pragma once

#include "tests/support/FakeDescriptorStore.h"

#include "project/model/QZProjectDescriptor.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

// The project files the fake stores can open, by full file name, each with the
// function that fills a freshly opened project.
struct FakeProjectWorld
{
    QMap<QString, std::function<void(TQZProjectDescriptor&)>> Projects;
    QStringList Opened;
};

// A store that owns its descriptor and opens merged child projects from the world.
class FakeProjectStore : public FakeDescriptorStore
{
public:
    FakeProjectStore(const QString& AName, std::shared_ptr<FakeProjectWorld> AWorld);

    TQZProjectDescriptor& Project() const override { return *FProject; }
    QString CompleteLocator(const QString& ALocator) override;
    std::unique_ptr<IQZProjectStore> OpenStoreForLocation(const QString& ALocation,
                                                          TQZProjectOpenFlags AOpenFlags) override;

    TQZProjectOpenFlags OpenedWith;

private:
    std::shared_ptr<FakeProjectWorld> FWorld;
    std::unique_ptr<TQZProjectDescriptor> FProject;
};

// Reads a project file's text into the project; the text holds no includes.
void ReadProjectText(TQZProjectDescriptor& AProject, const QString& AText);
// A project file whose config holds AConfig.
QString ProjectWithConfig(const QString& AConfig);
// The lines joined as the writer ends them, by CR LF.
QString CrLfLines(std::initializer_list<const char*> ALines);
// Writes the project and answers one element of the project file, from its
// start tag to its end, with the indent its lines have there.
QString WrittenElement(TQZProjectDescriptor& AProject, const QString& AElement);
