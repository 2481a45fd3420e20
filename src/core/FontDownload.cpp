#include "core/FontDownload.h"

#include "core/Seams.h"
#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Http.h"
#include "platform/RegularFile.h"
#include "ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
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

void tell(const QString& text) { ui::MsgBox(text, ui::OKOnly, ui::Exclamation); }

bool notWritten(const QString& path, const QString& why) {
    tell(QStringLiteral("Fisierul %1 nu a putut fi scris: %2.").arg(QDir::toNativeSeparators(path), why));
    return false;
}

// Reads at most `cap` bytes of the file at `path`; what is there and cannot be read is said.
QByteArray readSmall(const QString& path, qint64 cap) {
    QByteArray bytes;
    QString why;
    if (regularfile::readAtMost(path, cap, bytes, &why) == regularfile::Read::Refused)
        tell(regularfile::cannotReadText(path, why));
    return bytes;
}

bool save(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why;
    return regularfile::writeWhole(path, bytes, &why) || notWritten(path, why);
}

// The font at `path` when it checks with the signature kept beside it and is a font; else empty.
// The bytes checked are the bytes returned, which are installed: the file is read once, and
// only up to the font's cap, so a file larger than any font never fills memory.
QByteArray checkedFont(const QString& path, const QByteArray& publicKey) {
    const qint64 cap = update::CurrentLimits().fontCap;
    const QByteArray font = readSmall(path, cap + 1);
    if (font.isEmpty() || font.size() > cap) return {};
    // A signature is 64 bytes; no more is read.
    if (!update::VerifyFont(font, readSmall(path + QStringLiteral(".sig"), 128), publicKey)) return {};
    return isFont(font) ? font : QByteArray();
}

// Fetches the font to `path`, written as it arrives, and its signature beside it; true when the
// file was replaced. Only an answer with a length replaces it; whether it checks is seen afterwards.
// With no update server nothing can come: nothing is made, nor anything said of writing.
bool fetch(const QString& path) {
    if (!update::ChannelSet()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    regularfile::Writer file(path);
    if (!file.open()) return notWritten(path, file.errorString());
    const http::Response r = update::Fetch(update::ChannelUrl(kFontFile), update::Download::Font, &file.file());
    if (file.file().error() != QFileDevice::NoError) return notWritten(path, file.errorString());
    if (r.status != 200 || r.header("Content-Length").isEmpty()) return false;
    if (!file.commit()) return notWritten(path, file.errorString());
    const QString signaturePath = path + QStringLiteral(".sig");
    QFile::remove(signaturePath);
    const http::Response signature =
        update::Fetch(update::ChannelUrl(kFontFile + QStringLiteral(".sig")), update::Download::Text);
    if (signature.status == 200) save(signaturePath, signature.body);
    return true;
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
    QString refused;
    const QByteArray publicKey = update::ShippedPublicKey(&refused);
    if (!refused.isEmpty()) tell(refused);
    // Only a font signed with the key that ships with the program is installed. A file left
    // by an earlier download that does not check, or is no font, is fetched again; a download
    // that does not check is not kept.
    QByteArray font = checkedFont(local, publicKey);
    if (font.isEmpty()) {
        if (!fetch(local)) return;
        font = checkedFont(local, publicKey);
        if (font.isEmpty()) {
            QFile::remove(local);
            QFile::remove(local + QStringLiteral(".sig"));
            return;
        }
    }
    // Installed for the user, and at once for this run, which the font system would not see
    // before its next start.
    if (!save(userFontFolder() + QChar('/') + kFontFile, font)) return;
    QFontDatabase::addApplicationFontFromData(font);
}
