#pragma once

#include "core/delphi/Exceptions.h"

// A POST that got no reply: the message is the transport's error text and its code.
class TQZRestHttpException : public EQZException
{
public:
    using EQZException::EQZException;
};
