#pragma once

#include "core/QZSystemEnums.h"
#include "project/styles/QZStyleTypes.h"

#include <QByteArray>
#include <QString>

// Converters for XML attribute values of the project and topic formats.

// Raises EConvertError on a date or time part that is not valid.
double XmlStrToDateTime(const QByteArray& AText);
// The default for an empty text or any failure.
double XmlStrToDateTimeDef(const QByteArray& AText, double ADefault);
double XmlStrToDateTimeZero(const QByteArray& AText);
QByteArray DateTimeToXmlStr(double AValue);

TQZTopicType StrToTopicType(const QString& AText);

TQZStyleSetCSSType StrToCSSType(const QString& AText);
// The table and picture kinds have no text and leave AText as it was.
void CSSTypeToStr(TQZStyleSetCSSType AType, QString& AText);

QString ProjectFileTypeToStr(TQZProjectFileType AType);
TQZProjectFileType StrToProjectFileType(const QString& AText);

QString EscapeCDATA(const QString& AText);
// Element text loses line breaks and tabs when read, so values holding them go into CDATA.
bool NeedsCDATA(const QString& AText);
QString UnescapeCDATA(const QString& AText);
