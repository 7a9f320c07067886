/*
 * Loads whole files through a read stream opened with share-deny-none, so files that others hold
 * open can still be read.
 */
#include "project/store/QZMemoryStream.h"

#include "core/delphi/FileStream.h"

#include <QFile>

void TQZMemoryStream::LoadFromFileReadOnly(const QString& FileName)
{
    delphi::TFileStream file(FileName, delphi::fmOpenRead | delphi::fmShareDenyNone);
    LoadFromStream(file);
}

void TQZMemoryStream::LoadFromFileReadOnly(const QByteArray& FileName)
{
    LoadFromFileReadOnly(QFile::decodeName(FileName));
}
