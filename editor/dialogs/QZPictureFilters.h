#pragma once

#include <QString>
#include <QStringList>

// The filter of the picture dialog: "description|patterns" pairs joined by "|".

QString DefaultPictureFilter();

// One "All in <folder>" entry per folder in front of the filter, in the folders' order;
// the filter index moves with the entry it selected.
void AddPictureFolderFilters(QString& AFilter, int& AFilterIndex, const QStringList& AFolders);

// A graphics-import plug-in's entry ("description|patterns") at the end, its patterns
// ("*.a;*.b") also in the first entry and in the folder entries added later in the run.
void AddPicturePluginFilter(QString& AFilter, const QString& AFilters, const QString& AExtensions);

// From 1: the first entry whose patterns hold the file's extension; 1 for none.
int PictureFilterIndexOf(const QString& AFilter, const QString& AFileName);

// The folder an "All in" entry (from 1) stands for; empty for other entries.
QString PictureFilterFolder(const QString& AFilter, int AFilterIndex);
