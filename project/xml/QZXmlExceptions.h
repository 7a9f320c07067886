#pragma once

#include "core/delphi/Exceptions.h"

// Failures of XML sources, the file-access hub and the stored files.
class EQZXMLSourceException : public EQZException
{
public:
    using EQZException::EQZException;
};

// Raised by the readers built on the event-driven XML reader.
class EQZXmlReaderException : public EQZException
{
public:
    using EQZException::EQZException;
};
