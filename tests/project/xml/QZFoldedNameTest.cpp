#include "project/xml/QZFoldedName.h"

#include <gtest/gtest.h>

TEST(QZFoldedName, FoldsAsTheUnicodeTablesDo)
{
    const QString longName = QStringLiteral("Topics/").repeated(20) + QStringLiteral("A.xml");
    const QString cases[] = {
        QString(),
        QStringLiteral("topics/a.xml"),
        QStringLiteral("Topics/ReadMe.XML"),
        QStringLiteral("@[`{Z]"),
        QStringLiteral("AZ@[`{az/\u007F"),
        QStringLiteral("topics/\u00C4rger.xml"),
        QStringLiteral("\u017Fection.xml"), // folds to an ASCII "s"
        QStringLiteral("\u212Aelvin.xml"),  // folds to an ASCII "k"
        longName,
    };
    for (const QString& name : cases) {
        EXPECT_EQ(FoldedName(name), name.toCaseFolded()) << name.toStdString();
        const TQZFoldedKey key(name);
        EXPECT_EQ(key.Key().Folded, name.toCaseFolded()) << name.toStdString();
        // The kept key outlives the lookup key's buffer and finds the same entry.
        EXPECT_TRUE(key.Kept(name) == key.Key()) << name.toStdString();
        EXPECT_EQ(qHash(key.Kept(name)), qHash(TQZFoldedKey(name.toCaseFolded()).Key()))
            << name.toStdString();
    }
}
