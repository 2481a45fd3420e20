#include "core/FontDownload.h"

#include "core/Seams.h"
#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Http.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace fontdownload {
namespace {
// The folder that holds the user's own fonts (~/.local/share/fonts).
seam::Slot<QString> UserFontFolder{QString()};

const QString kFontFile = QStringLiteral("MTCORSVA.TTF");

QString userFontFolder() {
    if (!UserFontFolder->isEmpty()) return *UserFontFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
}

// True when the bytes are a font the font database can load.
bool isFont(const QByteArray& bytes) {
    if (bytes.isEmpty()) return false;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) return false;
    QFontDatabase::removeApplicationFont(id);
    return true;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool save(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(bytes);
    return f.commit();
}
}  // namespace
}  // namespace fontdownload

seam::Restore core::testing::useUserFontFolder(const QString& folder) {
    return fontdownload::UserFontFolder.override(folder);
}

bool IsFontInstalled(const QString& fontName) {
    // The font system answers with another family when none of that name is installed. A family
    // that two foundries provide comes back with the foundry after it: "Z003 [UKWN]".
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QString family = QFontInfo(QFont(fontName)).family();
    family.remove(foundry);
    return family.compare(fontName, Qt::CaseInsensitive) == 0;
}

void DownloadFont() {
    using namespace fontdownload;
    const QString local = appenv::inProgramFolder(QStringLiteral("Acte/") + kFontFile);
    QByteArray font = readAll(local);
    // A file left by an earlier download that is no font is fetched again.
    if (!isFont(font)) {
        const http::Response r = update::Fetch(update::ChannelUrl(kFontFile), update::Download::Font);
        if (r.status != 200 || r.header("Content-Length").isEmpty() || !isFont(r.body)) return;
        if (!save(local, r.body)) return;
        font = r.body;
    }
    // Installed for the user, and at once for this run, which the font system would not see
    // before its next start.
    if (!save(userFontFolder() + QChar('/') + kFontFile, font)) return;
    QFontDatabase::addApplicationFontFromData(font);
}
