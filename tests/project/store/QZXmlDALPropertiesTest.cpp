#include "tests/support/StoreFixture.h"

#include "project/store/QZXmlDAL.h"

// A file changed in the store keeps the properties it has there. The store looks the
// change up by the bare file name, whatever folder and query the asked name has.
TEST_F(StoreFixture, AChangedFileKeepsItsPropertiesUnderEveryFormOfItsName)
{
    TQZXmlDAL store;
    ASSERT_EQ(store.ProjectOpen(FolderProject(), {}, QString()), qzrcOk) << store.LastError().toStdString();
    ASSERT_EQ(WriteTopic(store, "notes.txt", "changed"), qzrcOk) << store.LastError().toStdString();

    for (const char* name : {"notes.txt", "NOTES.TXT", "sub\\notes.txt", "a/sub/Notes.txt?v=2"}) {
        SCOPED_TRACE(name);
        TQZFileProperties properties;
        properties.FileSize = 7;
        EXPECT_EQ(store.FileAccessProperties(name, properties), qzrcOk);
        EXPECT_EQ(properties.FileSize, 7u);
    }
    TQZFileProperties properties;
    properties.FileSize = 7;
    EXPECT_EQ(store.FileAccessProperties("project.qzxp", properties), qzrcOk);
    EXPECT_NE(properties.FileSize, 7u);
}
