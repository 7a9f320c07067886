/*
 * Calls the registration service's GetRegistrationEntries operation and turns its reply into the
 * plain registration value types. GetRegistrationEntries writes only the request body and leaves
 * the envelope, the transport and the fault handling to TQZSoapCaller, which returns the first
 * element of the reply's body. ReadRegistrationEntries checks that element and walks its entries.
 * The helpers in the anonymous namespace each read one element type, finding members by local name
 * and by the path suffix of the schema namespace, so a reply matches whatever scheme and host its
 * namespace URI carries. Members missing from the reply leave their Specified flags false.
 */
#include "vcs/tfs/QZRegistrationSoap.h"

#include "project/xml/QZXmlExporter.h"
#include "vcs/tfs/QZSoapExceptions.h"

// The full URI serves as the default namespace of the request body and as the prefix of the
// SOAPAction header.
const QString kRegistrationNamespace =
    QStringLiteral("http://schemas.microsoft.com/TeamFoundation/2005/06/Services/Registration/03");
// Replies are matched by this suffix only, through TQZSoapNode::Is.
const QString kRegistrationNamespaceSuffix =
    QStringLiteral("/TeamFoundation/2005/06/Services/Registration/03");

namespace {

// Returns the first child with that local name in the registration namespace, or null when there
// is none.
const TQZSoapNode* member(const TQZSoapNode& parent, QStringView name)
{
    return parent.Child(name, kRegistrationNamespaceSuffix);
}

// The target is set only when the element exists. A missing member keeps Specified false, while an
// empty element sets Specified true with an empty value.
void readString(const TQZSoapNode& parent, QStringView name, TQZSoapString& target)
{
    if (const TQZSoapNode* node = member(parent, name))
        target.Set(node->Text);
}

// The array counts as specified once its wrapper element exists, even with zero items. Child
// elements that are not named itemName are skipped.
template <class T, class ReadItem>
void readArray(const TQZSoapNode& parent, QStringView name, QStringView itemName, TQZSoapArray<T>& target,
               ReadItem readItem)
{
    const TQZSoapNode* array = member(parent, name);
    if (!array)
        return;
    target.Specified = true;
    for (const TQZSoapNode* item : array->ChildrenNamed(itemName, kRegistrationNamespaceSuffix))
        target.Items.push_back(readItem(*item));
}

OutboundLinkType readOutboundLinkType(const TQZSoapNode& node)
{
    OutboundLinkType link;
    readString(node, u"Name", link.Name_);
    readString(node, u"TargetArtifactTypeTool", link.TargetArtifactTypeTool);
    readString(node, u"TargetArtifactTypeName", link.TargetArtifactTypeName);
    return link;
}

RegistrationServiceInterface readServiceInterface(const TQZSoapNode& node)
{
    RegistrationServiceInterface service;
    readString(node, u"Name", service.Name_);
    readString(node, u"Url", service.Url);
    return service;
}

RegistrationDatabase readDatabase(const TQZSoapNode& node)
{
    RegistrationDatabase database;
    readString(node, u"Name", database.Name_);
    readString(node, u"DatabaseName", database.DatabaseName);
    readString(node, u"SQLServerName", database.SQLServerName);
    readString(node, u"ConnectionString", database.ConnectionString);
    // Only "true" or "1" after trimming count as true, so "True" or "yes" read as false. A missing
    // element also leaves the flag false.
    if (const TQZSoapNode* exclude = member(node, u"ExcludeFromBackup")) {
        const QString value = exclude->Text.trimmed();
        database.ExcludeFromBackup = value == u"true" || value == u"1";
    }
    return database;
}

RegistrationArtifactType readArtifactType(const TQZSoapNode& node)
{
    RegistrationArtifactType artifact;
    readString(node, u"Name", artifact.Name_);
    readArray(node, u"OutboundLinkTypes", u"OutboundLinkType", artifact.OutboundLinkTypes,
              readOutboundLinkType);
    return artifact;
}

RegistrationExtendedAttribute2 readExtendedAttribute(const TQZSoapNode& node)
{
    RegistrationExtendedAttribute2 attribute;
    readString(node, u"Name", attribute.Name_);
    readString(node, u"Value", attribute.Value);
    return attribute;
}

FrameworkRegistrationEntry readEntry(const TQZSoapNode& node)
{
    FrameworkRegistrationEntry entry;
    readString(node, u"Type", entry.Type_);
    readArray(node, u"ServiceInterfaces", u"ServiceInterface", entry.ServiceInterfaces, readServiceInterface);
    readArray(node, u"Databases", u"Database", entry.Databases, readDatabase);
    readArray(node, u"ArtifactTypes", u"ArtifactType", entry.ArtifactTypes, readArtifactType);
    readArray(node, u"RegistrationExtendedAttributes", u"RegistrationExtendedAttribute",
              entry.RegistrationExtendedAttributes, readExtendedAttribute);
    return entry;
}

} // namespace

RegistrationSoap::RegistrationSoap(const QString& AURL, TQZHttpSender ASender)
    : FCaller(AURL, std::move(ASender))
{}

// The body written here is <GetRegistrationEntries
// xmlns="…"><toolId>toolId</toolId></GetRegistrationEntries>. The first CloseHtmlTag closes toolId
// and the second closes the outer element.
ArrayOfFrameworkRegistrationEntry RegistrationSoap::GetRegistrationEntries(const QString& toolId) const
{
    const TQZSoapNode response = FCaller.Invoke(
        kRegistrationNamespace + QStringLiteral("/GetRegistrationEntries"), [&](TQZXmlExporter& body) {
            body.AddNamedTag("GetRegistrationEntries");
            body.AddHtmlAttribute(0, "xmlns", kRegistrationNamespace, false);
            body.AddNamedTag("toolId");
            body.WriteText(toolId);
            body.CloseHtmlTag(0);
            body.CloseHtmlTag(0);
        });
    return ReadRegistrationEntries(response);
}

ArrayOfFrameworkRegistrationEntry RegistrationSoap::ReadRegistrationEntries(const TQZSoapNode& AResponse)
{
    // The first body element must be the response. Any other element raises an error that names
    // its local name.
    if (!AResponse.Is(u"GetRegistrationEntriesResponse", kRegistrationNamespaceSuffix))
        throw EQZSoapError(
            QStringLiteral("The reply holds no registration entries but <%1>").arg(AResponse.LocalName));
    ArrayOfFrameworkRegistrationEntry entries;
    // A response without a result element yields an empty list rather than an error.
    const TQZSoapNode* result = member(AResponse, u"GetRegistrationEntriesResult");
    if (!result)
        return entries;
    for (const TQZSoapNode* entry : result->ChildrenNamed(u"RegistrationEntry", kRegistrationNamespaceSuffix))
        entries.push_back(readEntry(*entry));
    return entries;
}
