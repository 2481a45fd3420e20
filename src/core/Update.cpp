#include "core/Update.h"
#include "core/Seams.h"

#include "core/Globals.h"
#include "core/frmUpdate.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "platform/Launch.h"
#include "ui/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace update {

namespace {
QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QChar(' ')) ++b;
    while (e > b && s.at(e - 1) == QChar(' ')) --e;
    return s.mid(b, e - b);
}

// The downloaded program copies itself over the installed one, through the writer of the
// program's files: the copy is made beside it ("Tichete248.part") and renamed over it, so the
// program file is never half written, also while the old one still runs. False, with the
// reason in `why`, when the installed program is still the old one.
bool replaceProgram(QString& why) {
    QFile source;
    if (!regularfile::openForReading(source, appenv::inProgramFolder(kNewProgram), &why)) return false;
    regularfile::Writer copy(appenv::inProgramFolder(kProgramName));
    auto failed = [&](const QString& reason) {
        why = reason;
        return false;
    };
    if (!copy.open()) return failed(copy.errorString());
    QByteArray block(64 * 1024, '\0');
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0) return failed(source.errorString());
        if (n == 0) break;
        if (!copy.write(block.first(n))) return failed(copy.errorString());
    }
    if (!copy.setPermissions(kProgramPermissions) || !copy.commit()) return failed(copy.errorString());
    return true;
}

// The version text left by the program that handed over becomes `versionFile`, whole, by a
// rename; false, with the reason in `why`, when that still holds the old text. A program of an
// earlier release leaves none, having written version.txt itself: nothing to record. A side
// file that names no greater version than version.txt was left behind by a hand-over to a
// program that knew nothing of it (the older program of a withdrawn release), and goes.
bool recordVersion(const QString& versionFile, QString& why) {
    const QString side = appenv::inProgramFolder(kNewVersionFile);
    if (!QFile::exists(side)) return true;
    if (!Supersedes(VersionInFile(side), VersionInFile(versionFile))) {
        QFile::remove(side);
        return true;
    }
    if (std::rename(QFile::encodeName(side).constData(), QFile::encodeName(versionFile).constData()) == 0) return true;
    why = systemErrorText(errno);
    return false;
}

void tell(const QString& text) { ui::MsgBox(text, ui::OKOnly, ui::Critical); }

void tellNotRecorded(const QString& versionFile, const QString& why) {
    tell(QStringLiteral("Programul a fost actualizat, dar versiunea noua din %1 nu a putut fi scrisa in %2: %3")
             .arg(QDir::toNativeSeparators(appenv::inProgramFolder(kNewVersionFile)),
                  QDir::toNativeSeparators(versionFile), why));
}

seam::Slot<std::function<bool(const QString&, const QStringList&, QString*, qint64*)>> startProgram{
    [](const QString& program, const QStringList& args, QString* why, qint64* pid) {
        return launch::startDetached(program, args, appenv::programFolder(), why, pid);
    }};

seam::Slot<DownloadLimits> Limits{DownloadLimits{}};
}  // namespace

bool StartProgram(const QString& program, const QStringList& args, QString* why, qint64* pid) {
    qint64 started = 0;
    const bool ok = (*startProgram)(program, args, why, &started);
    if (pid) *pid = started;
    return ok;
}

regularfile::Read ReadVersionLine(const QString& path, QString& line, QString* why, regularfile::Links links) {
    // The longest version text the server may give, and its line break.
    const qint64 cap = DownloadLimits{}.textCap + 2;
    QByteArray bytes;
    const regularfile::Read r = regularfile::readFirstLine(path, cap, bytes, why, links);
    line = QString::fromUtf8(bytes);
    return r;
}

QString VersionInFile(const QString& path, QString* refused) {
    QString line, why;
    if (ReadVersionLine(path, line, &why) == regularfile::Read::Refused && refused)
        *refused = regularfile::cannotReadText(path, why);
    return NormalizeVersionText(line);
}

Switch ParseSwitch(const QString& argText, const QString& runningName) {
    if (!argText.contains(QChar('@'))) return Switch::None;
    const QStringList parts = argText.split(QChar('@'));
    if (parts.at(0) == QLatin1String("--clone") && parts.at(1) == kProgramName && runningName == kNewProgram)
        return Switch::Clone;
    if (parts.at(0) == QLatin1String("--delete") && parts.at(1) == kNewProgram) return Switch::Delete;
    if (parts.at(0) == QLatin1String("--failed") && parts.at(1) == kNewProgram) return Switch::Failed;
    return Switch::None;
}

QString RunningName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

QUrl ChannelUrl(const QString& file) {
    QString server = ServerActualizare.trimmed();
    while (server.endsWith(QChar('/'))) server.chop(1);
    if (server.isEmpty()) return {};
    const QUrl url(server + QStringLiteral("/update-morvik/") + file);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool ChannelSet() { return !ChannelUrl(QString()).isEmpty(); }

QUrl VersionUrl() { return ChannelUrl(kProgramName + QStringLiteral("/version.txt")); }
QUrl ProgramUrl() { return ChannelUrl(kProgramName + QChar('/') + kProgramName); }
QUrl SignatureUrl() { return ChannelUrl(kProgramName + QChar('/') + kProgramName + QStringLiteral(".sig")); }
QUrl LogUrl() { return ChannelUrl(kProgramName + QStringLiteral("/update-log.txt")); }

QByteArray ShippedPublicKey(QString* refused) {
    const QString path = appenv::inProgramFolder(QStringLiteral("update.pub"));
    // A key is 44 characters of base64 and a line break.
    QByteArray text;
    QString why;
    if (regularfile::readAtMost(path, 128, text, &why) == regularfile::Read::Refused && refused)
        *refused = regularfile::cannotReadText(path, why);
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES) return {};
    return decoded.decoded;
}

const DownloadLimits& CurrentLimits() { return *Limits; }

http::Response Fetch(const QUrl& url, Download kind, QIODevice* sink) {
    const DownloadLimits& l = *Limits;
    switch (kind) {
    case Download::Text:
        return http::request("POST", url, {l.shortDeadlineMs, l.textCap}, sink);
    case Download::Program:
        return http::request("POST", url, {l.programDeadlineMs, l.fileCap}, sink);
    case Download::Font:
        return http::request("POST", url, {l.shortDeadlineMs, l.fontCap}, sink);
    }
    return {};
}

namespace {
QByteArray digestOf(const QByteArray& bytes) {
    QByteArray digest(crypto_hash_sha512_BYTES, '\0');
    crypto_hash_sha512(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()));
    return digest;
}
}  // namespace

// A large file is never held whole, and one larger than any release never read: a file left in
// the program folder does not hold up the start.
QByteArray DigestOfFile(const QString& path) {
    QFile f;
    if (sodium_init() < 0
        || !regularfile::openForReading(f, path, nullptr, QIODevice::ReadOnly, regularfile::Links::Refuse))
        return {};
    const qint64 cap = CurrentLimits().fileCap;
    if (f.size() > cap) return {};
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    QByteArray block(64 * 1024, '\0');
    qint64 total = 0;
    for (;;) {
        const qint64 n = f.read(block.data(), block.size());
        if (n < 0) return {};
        if (n == 0) break;
        // One that grew past the cap since it was looked at.
        total += n;
        if (total > cap) return {};
        crypto_hash_sha512_update(&state, reinterpret_cast<const unsigned char*>(block.constData()), quint64(n));
    }
    QByteArray digest(crypto_hash_sha512_BYTES, '\0');
    crypto_hash_sha512_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

namespace {

QByteArray releaseMessage(const QString& versionText, const QByteArray& digest) {
    const QByteArray version = versionText.toUtf8();
    QByteArray out("Tichete248 release", 19);  // the text and its NUL
    for (int shift = 56; shift >= 0; shift -= 8) out += char((quint64(version.size()) >> shift) & 0xff);
    return out + version + digest;
}

QByteArray fontMessage(const QByteArray& digest) { return QByteArray("Tichete248 font", 16) + digest; }

// The one rule by which a hand-over's release is taken as in place: the installed program (its
// SHA-512 `installed`) checks under the shipped key as the release `versionText` that `signature`
// signs. A program that is merely equal to another file of the folder proves nothing.
bool releaseInPlace(const QByteArray& installed, const QString& versionText, const QByteArray& signature) {
    return !installed.isEmpty() && VerifySignature(releaseMessage(versionText, installed), signature, ShippedPublicKey());
}

// Dotted numbers: digits, and dots only between digits.
bool dotted(const QString& version) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    return form.match(version).hasMatch();
}

// Compares two parts of digits by their values, however long.
int compareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == QChar('0')) a = a.mid(1);
    while (b.size() > 1 && b.front() == QChar('0')) b = b.mid(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}
}  // namespace

bool Supersedes(const QString& remote, const QString& local) {
    if (remote.isEmpty()) return false;
    if (!dotted(remote) || !dotted(local)) return remote != local;
    const QStringList r = remote.split(QChar('.')), l = local.split(QChar('.'));
    auto part = [](const QStringList& parts, qsizetype i) {
        return i < parts.size() ? QStringView(parts.at(i)) : QStringView(u"0");
    };
    for (qsizetype i = 0; i < std::max(r.size(), l.size()); ++i) {
        const int c = compareNumbers(part(r, i), part(l, i));
        if (c != 0) return c > 0;
    }
    return false;
}

QByteArray ReleaseMessage(const QString& versionText, const QByteArray& program) {
    return releaseMessage(versionText, digestOf(program));
}

bool VerifyReleaseFile(const QString& versionText, const QString& path, const QByteArray& signature,
                       const QByteArray& publicKey) {
    if (sodium_init() < 0) return false;
    const QByteArray digest = DigestOfFile(path);
    return !digest.isEmpty() && VerifySignature(releaseMessage(versionText, digest), signature, publicKey);
}

bool RecordReleaseInPlace() {
    QString versionText;
    QByteArray signature;
    if (ReadVersionLine(appenv::inProgramFolder(kNewVersionFile), versionText, nullptr, regularfile::Links::Refuse)
            != regularfile::Read::Done
        || regularfile::readWhole(appenv::inProgramFolder(kNewSignature), crypto_sign_BYTES, signature, nullptr,
                                  regularfile::Links::Refuse)
               != regularfile::Read::Done)
        return false;
    const QByteArray installed = DigestOfFile(appenv::inProgramFolder(kProgramName));
    if (!releaseInPlace(installed, NormalizeVersionText(versionText), signature)
        || DigestOfFile(appenv::inProgramFolder(kNewProgram)) != installed)
        return false;
    const QString versionFile = appenv::inProgramFolder(QStringLiteral("version.txt"));
    QString why;
    if (!recordVersion(versionFile, why)) {
        tellNotRecorded(versionFile, why);
        return false;
    }
    return true;
}

bool HandedOver(const QString& versionText, const QByteArray& signature) {
    return !QFile::exists(appenv::inProgramFolder(kNewVersionFile))
           && releaseInPlace(DigestOfFile(appenv::inProgramFolder(kProgramName)), versionText, signature);
}

QByteArray FontMessage(const QByteArray& font) { return fontMessage(digestOf(font)); }

bool VerifyFont(const QByteArray& font, const QByteArray& signature, const QByteArray& publicKey) {
    if (sodium_init() < 0) return false;
    return VerifySignature(FontMessage(font), signature, publicKey);
}

bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
    if (sodium_init() < 0) return false;
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData()))
           == 0;
}

}  // namespace update

seam::Restore core::testing::useDownloadLimits(const update::DownloadLimits& limits) {
    return update::Limits.override(limits);
}
seam::Restore core::testing::useProgramStarter(
    std::function<bool(const QString&, const QStringList&, QString*, qint64*)> start) {
    return update::startProgram.override(std::move(start));
}

QString NormalizeVersionText(const QString& text) {
    // Any line break counts: version files written here end their lines with a line feed alone.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList parts = text.split(lineBreak);
    if (parts.size() <= 1) return update::trimSpaces(text);
    QString out;
    for (const QString& part : parts)
        if (!part.isEmpty()) out += update::trimSpaces(part);
    return out.remove(lineBreak);
}

void HandleUpdateCommandLine(const QStringList& args) {
    const QString argText = args.join(QChar(' '));
    const update::Switch sw = update::ParseSwitch(argText, update::RunningName());
    switch (sw) {
    case update::Switch::Clone: {
        // Only a program that holds the single-instance lock takes the installed one's place;
        // without it nothing would keep the old program, or a third one, off the folder meanwhile.
        // The old one finds its place not taken and goes on.
        if (!appenv::holdsSingleInstance()) appenv::endProgram(1);
        QString why;
        if (!update::replaceProgram(why)) {
            // The installed program and its version text stay as they were, so the next start
            // offers this release again; it is started at once without the update check, so
            // the clerk can work, and nothing calls it updated.
            for (const QString& file : {kNewVersionFile, kNewSignature}) QFile::remove(appenv::inProgramFolder(file));
            const QString program = appenv::inProgramFolder(kProgramName);
            update::tell(QStringLiteral("Programul %1 nu a putut fi inlocuit: %2\nActualizarea nu a fost instalata.")
                             .arg(QDir::toNativeSeparators(program), why));
            appenv::releaseSingleInstance();
            if (!update::StartProgram(program, {QStringLiteral("--failed@new")}, &why))
                update::tell(
                    QStringLiteral("Programul %1 nu a putut fi pornit: %2").arg(QDir::toNativeSeparators(program), why));
            appenv::endProgram(1);
        }
        const QString versionFile = appenv::inProgramFolder(QStringLiteral("version.txt"));
        if (!update::recordVersion(versionFile, why)) update::tellNotRecorded(versionFile, why);
        // The pause keeps the copy apart from the restart, as the hand-over expects.
        QThread::msleep(1000);
        appenv::releaseSingleInstance();
        const QString program = appenv::inProgramFolder(kProgramName);
        if (!update::StartProgram(program, {QStringLiteral("--delete@new")}, &why))
            update::tell(
                QStringLiteral("Programul %1 nu a putut fi pornit: %2").arg(QDir::toNativeSeparators(program), why));
        appenv::endProgram(0);
    }
    case update::Switch::Delete:
    case update::Switch::Failed:
    case update::Switch::None:
        // No hand-over is under way (or this start ends one). One stopped between the new
        // program's copy over the installed one and the record of its version left the release
        // in place: the installed program checks again under the signature kept beside the
        // downloaded one as the version text's release, and its version is recorded now. Anything
        // else a hand-over left behind, killed or failed, is of no more use: the downloaded
        // program and its signature, the copy being made of it over the installed one, and a
        // version text that no program will record.
        update::RecordReleaseInPlace();
        for (const QString& file : {kNewProgram, kNewSignature, kProgramName + QStringLiteral(".part"), kNewVersionFile})
            QFile::remove(appenv::inProgramFolder(file));
        break;
    }
    if (sw == update::Switch::Failed) return;
    // No server set: no update check, no window.
    if (!update::ChannelSet()) return;
    // A program without its single-instance lock offers no update: it could not tell a second
    // program on the folder from the one it hands over to.
    if (sw == update::Switch::None && !appenv::holdsSingleInstance()) return;
    frmUpdate window(argText);
    window.Form_Load();
    ui::ShowModal(&window);
}
