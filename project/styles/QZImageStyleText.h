#pragma once

#include "project/styles/QZRVStyleTemplate.h"

#include <QByteArray>
#include <QString>

// The picture values of a style template; lengths stay pixels.
void StyleTextToImageTemplate(const QString& AStyleText, TQZRVStyleTemplate& ATemplate);
void ImageTemplateToStyleText(const TQZRVStyleTemplate& ATemplate, QByteArray& AText);
