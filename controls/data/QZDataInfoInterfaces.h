#pragma once

class TQZDataAbstractionLayer;
class TQZTopicRef;
class TQZXMLSource;

// What editors ask of the data info they were opened for.

// A data info bound to a project store.
class IQZDALConnector
{
public:
    virtual ~IQZDALConnector() = default;
    virtual TQZDataAbstractionLayer* GetDAL() const = 0;
    virtual void SetDAL(TQZDataAbstractionLayer* Value) = 0;
};

// A data info that shows a table-of-contents node.
class IQZTopicRefReference
{
public:
    virtual ~IQZTopicRefReference() = default;
    virtual TQZTopicRef* GetTopicRef() const = 0;
};

// A data info that stands for an XML source of the project.
class IQZXMLSourceContainer
{
public:
    virtual ~IQZXMLSourceContainer() = default;
    virtual TQZXMLSource* GetXMLSource() = 0;
};
