#pragma once

#include "project/store/QZXmlDAL.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Copies of the data-view projects (dv_master and dv_other) in a temporary folder, opened
// for change, with the registry and the rescue copies moved there too.
class DataViewProjects : public testing::Test
{
protected:
    DataViewProjects();
    ~DataViewProjects() override;

    QString Root() const { return FRoot.path(); }
    TQZXmlDAL& Master() { return *FMaster; }
    TQZXmlDAL& Other() { return *FOther; }
    // Whether the master project lists the stored file.
    bool MasterHas(const QString& AFileName);

private:
    QTemporaryDir FRoot;
    std::unique_ptr<TQZXmlDAL> FMaster;
    std::unique_ptr<TQZXmlDAL> FOther;
};
