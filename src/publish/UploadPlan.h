#pragma once

// What a publish sends and what it may remove: the staged page's pictures (first) and the page,
// each with its path below the remote folder; and, from the record of what earlier publishes of
// the same page put on the site, the pictures the page no longer uses.

#include "publish/PublishSettings.h"
#include "text/FileFailure.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tolva::publish {

struct UploadItem {
    QString localPath;
    QString remotePath; // below the remote folder, '/'-separated: "index.html", "index_files/image1.png"
    qint64 size = 0;
};

struct UploadPlan {
    QList<UploadItem> pictures;
    UploadItem page;
    qint64 total = 0;
    FileResult result; // failed: the staged files could not be listed
};

// The page and the files of its pictures' folder (in name order); nothing else of the staging folder.
UploadPlan planUpload(const QString &pageFile);

// What the record keeps of a plan: the pictures' remote paths.
QStringList pictureNames(const UploadPlan &plan);

// Pictures an earlier publish put there that the page no longer uses. Only paths of the shape
// this program writes (one folder below, no "..", nothing absolute) are ever named, whatever the
// record says.
QStringList stalePictures(const QStringList &earlier, const QStringList &now);

// The record, per site and page (protocol, host, port, user, folder, page name), in the settings
// store's section PUBLISHED. Empty when there is none.
QStringList loadUploadRecord(const PublishSettings &settings);
FileResult saveUploadRecord(const PublishSettings &settings, const QStringList &pictures);

} // namespace tolva::publish
