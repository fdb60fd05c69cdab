/*
 * Turns asset keys into paths under one folder and reads whole files from there, with the folder
 * taken from the environment or found beside the executable.
 */
#include "content/asset_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace bk {

FolderAssetSource::FolderAssetSource(QString folder) : _folder(std::move(folder)) {}

QString FolderAssetSource::pathOf(const QString &key) const {
    // Only joins the names without looking at the disk; a key that is already an absolute path
    // comes back unchanged.
    return QDir(_folder).filePath(key);
}

QByteArray FolderAssetSource::load(const QString &key) const {
    QFile file(pathOf(key));
    if (!file.open(QIODevice::ReadOnly))
        throw AssetLoadError("Unable to load asset: " + key.toStdString() + " (" +
                             file.errorString().toStdString() + ")");
    return file.readAll();
}

QString dataFolder() {
    const QString overridden = qEnvironmentVariable("BK_DATA_DIR");
    // A variable that is set but empty counts as unset.
    if (!overridden.isEmpty()) return overridden;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

std::shared_ptr<AssetSource> defaultAssetSource() {
    return std::make_shared<FolderAssetSource>(dataFolder());
}

} // namespace bk
