/*
 * For example, "a/b/t.xml" has two "/" and gives "../../" followed by the schema file name.
 */
#include "project/store/QZSchemaPath.h"

#include "project/store/QZXmlDAL.h"

QString SchemaPathForTopic(const QString& ATopicPath)
{
    return QStringLiteral("../").repeated(ATopicPath.count(u'/')) + kQZSchemaFile;
}
