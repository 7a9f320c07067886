/*
 * Plain value types for the registration reply. TQZSoapString and TQZSoapArray pair their content
 * with a Specified flag, so callers can tell a member the message left out from one it sent empty.
 * An entry nests arrays of service interfaces, databases, artifact types and extended attributes,
 * and each artifact type in turn holds its outbound link types.
 */
#pragma once

#include <QString>
#include <vector>

// The types of the registration service's reply, as plain values. Every string member and
// every array says whether the message carried it.

struct TQZSoapString
{
    QString Value;
    bool Specified = false;

    // An empty string still marks the member as specified.
    void Set(const QString& AValue)
    {
        Value = AValue;
        Specified = true;
    }
};

template <class T> struct TQZSoapArray
{
    std::vector<T> Items;
    // Specified is true with no items when the message carried an empty wrapper element.
    bool Specified = false;
};

struct OutboundLinkType
{
    TQZSoapString Name_;
    TQZSoapString TargetArtifactTypeTool;
    TQZSoapString TargetArtifactTypeName;
};

struct RegistrationExtendedAttribute2
{
    TQZSoapString Name_;
    TQZSoapString Value;
};

struct RegistrationDatabase
{
    TQZSoapString Name_;
    TQZSoapString DatabaseName;
    TQZSoapString SQLServerName;
    TQZSoapString ConnectionString;
    // ExcludeFromBackup has no Specified flag, so false means either absent or false.
    bool ExcludeFromBackup = false;
};

struct RegistrationArtifactType
{
    TQZSoapString Name_;
    TQZSoapArray<OutboundLinkType> OutboundLinkTypes;
};

// One service: its name and its URL relative to the collection.
struct RegistrationServiceInterface
{
    TQZSoapString Name_;
    TQZSoapString Url;
};

struct FrameworkRegistrationEntry
{
    TQZSoapString Type_;
    TQZSoapArray<RegistrationServiceInterface> ServiceInterfaces;
    TQZSoapArray<RegistrationDatabase> Databases;
    TQZSoapArray<RegistrationArtifactType> ArtifactTypes;
    TQZSoapArray<RegistrationExtendedAttribute2> RegistrationExtendedAttributes;
};

using ArrayOfOutboundLinkType = std::vector<OutboundLinkType>;
using ArrayOfRegistrationServiceInterface = std::vector<RegistrationServiceInterface>;
using ArrayOfFrameworkRegistrationEntry = std::vector<FrameworkRegistrationEntry>;
using ArrayOfRegistrationExtendedAttribute2 = std::vector<RegistrationExtendedAttribute2>;
using ArrayOfRegistrationDatabase = std::vector<RegistrationDatabase>;
using ArrayOfRegistrationArtifactType = std::vector<RegistrationArtifactType>;
