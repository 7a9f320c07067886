#include "project/store/QZProjectTemplates.h"

#include "core/delphi/MemoryStream.h"

#include <QDir>
#include <QFile>

TQZTemplateStreamHook TemplateStreamHook;
TQZTemplateDateHook TemplateDateHook;

namespace {

// When the shipped templates last changed; a project's older copy of the schema is replaced.
const delphi::TDateTime kTemplateDate = delphi::EncodeDate(2026, 12, 1);

// The built-in template of that name, letter case ignored; empty when there is none.
QByteArray TemplateData(const QString& ATemplateName)
{
    const QDir folder(QString::fromLatin1(kQZProjectTemplatesFolder));
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(ATemplateName, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return {};
}

} // namespace

void InstallProjectTemplates()
{
    TemplateStreamHook = [](const QString& ATemplateName, const TQZTemplateReplacements& AReplacements) {
        QByteArray data = TemplateData(ATemplateName);
        if (data.isEmpty())
            return std::unique_ptr<delphi::TMemoryStream>();
        for (const auto& [from, to] : AReplacements)
            data.replace(from, to);
        return std::make_unique<delphi::TMemoryStream>(data);
    };
    TemplateDateHook = [](const QString&) {
        return kTemplateDate;
    };
}
