#pragma once

#include <QString>

class IQZFile;

// What an editor needs of the data node it edits.
class IQZEditorBinding
{
public:
    virtual ~IQZEditorBinding() = default;

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void RequestSave() = 0;
    virtual void RequestDelete() = 0;
    virtual void RequestReload() = 0;
    virtual void Modify(bool Value) = 0;
    virtual bool GetIsModified() const = 0;
    virtual bool GetIsNew() const = 0;
};

// A node that stands for a topic file.
class IQZTopicFileReference
{
public:
    virtual ~IQZTopicFileReference() = default;

    // Empty for a navigation-only entry.
    virtual QString TopicName() = 0;
    // Owned by the project store's file list; none when there is no such file.
    virtual IQZFile* TopicFile() = 0;
    virtual void EvalReadOnlyState() = 0;
};

class IQZTopicFileDragDestination
{
public:
    virtual ~IQZTopicFileDragDestination() = default;

    virtual QString TopicLink() = 0;
    virtual QString TopicCaption() = 0;
    virtual bool IsTopicFile() = 0;
};

class IQZTopicEvalReadOnlyState
{
public:
    virtual ~IQZTopicEvalReadOnlyState() = default;

    virtual void EvalReadOnlyState() = 0;
};

class IQZVCSFileName
{
public:
    virtual ~IQZVCSFileName() = default;

    virtual QString GetVCSFileNames() = 0;
};
