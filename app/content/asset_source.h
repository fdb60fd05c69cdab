#pragma once
// Where packaged assets come from: the data folder beside the executable ("data/"), or the
// folder named by BK_DATA_DIR. Tests give their own source.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace bk {

class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The whole file of an asset key such as "assets/questions_kjv.json"; throws AssetLoadError.
    virtual QByteArray load(const QString &key) const = 0;
    // The absolute path of an asset key, for players that open files themselves.
    virtual QString pathOf(const QString &key) const = 0;
};

// Assets under a folder on disk.
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(QString folder);
    QByteArray load(const QString &key) const override;
    QString pathOf(const QString &key) const override;
    const QString &folder() const { return _folder; }

private:
    QString _folder;
};

// BK_DATA_DIR when set, else "data" beside the running executable.
QString dataFolder();
std::shared_ptr<AssetSource> defaultAssetSource();

} // namespace bk
