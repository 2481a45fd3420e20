#pragma once
// The self-update over the update channel: the hand-over switches on the command line, the
// addresses on the update server, the version text compared, and the signature check that a
// downloaded program must pass before it is started.
#include "platform/Http.h"
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class QIODevice;

// The program's name on the update server and in the hand-over switch "--clone@".
inline const QString kProgramName = QStringLiteral("Tichete248");
// The downloaded program, beside the installed one in the program folder.
inline const QString kNewProgram = QStringLiteral("new");
// The program's permissions: anyone may run it, only its owner replace it.
inline constexpr QFile::Permissions kProgramPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                          | QFile::ExeOther;
// The version text of the program handed over to, waiting beside it until that program has
// replaced the installed one; only then does it become version.txt.
inline const QString kNewVersionFile = QStringLiteral("version.txt.new");
// The signature the downloaded program was checked with, kept beside it until its version is
// recorded: whichever program records it checks the release in place against it again.
inline const QString kNewSignature = QStringLiteral("new.sig");

// Finishes a self-replacement named on the command line, then, when an update server is set
// and the program holds its single-instance lock, shows the update window, which may hand over
// to a newer program and end this one.
void HandleUpdateCommandLine(const QStringList& args);

// The version text in the form that is compared: line breaks and the blanks around lines gone.
QString NormalizeVersionText(const QString& text);

namespace update {

// True when the server's version text (both in their compared form) is one to install over the
// local one. Two dotted numbers ("2.10.1") are compared part by part, a missing part counting as
// 0: only a greater one is installed, so an older release served under its own version text
// never replaces a newer program. Any other text is installed when it differs, letter case
// included. An empty server text is never installed.
bool Supersedes(const QString& remote, const QString& local);

enum class Switch { None, Clone, Delete, Failed };

// What the argument text asks for. "--clone@" is taken only with the program's name and only
// by the downloaded program (`runningName` "new"); "--delete@" only with "new". "--failed@new"
// is the installed program started again by a hand-over whose copy failed: it deletes "new"
// and starts without looking for an update, so the clerk can work; the next start offers the
// release again.
Switch ParseSwitch(const QString& argText, const QString& runningName);

// The file name of the running program.
QString RunningName();

// Base address of the channel ("<server>/update-morvik/"), empty when no server is set or the
// setting is not an http or https address; `file` is joined to it.
QUrl ChannelUrl(const QString& file);
bool ChannelSet();

// The program's files on the server.
QUrl VersionUrl();
QUrl ProgramUrl();
QUrl SignatureUrl();
QUrl LogUrl();

// The public key that ships with the program (update.pub in the program folder, base64);
// empty when missing or malformed, or, with the clerk's message in `refused`, when what is
// there cannot be read.
QByteArray ShippedPublicKey(QString* refused = nullptr);

// True when `signature` is the Ed25519 signature of `data` under `publicKey`.
bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

// What a release's signature covers: the version text it is published as, in its compared
// form, and the program. A program signed as one version does not check under another.
//   "Tichete248 release\0", the version text's UTF-8 length as 8 bytes (big-endian), the
//   version text, the SHA-512 of the program (64 bytes).
QByteArray ReleaseMessage(const QString& versionText, const QByteArray& program);

// True when `signature` signs the program in the file `path`, read a block at a time, as the
// release `versionText` under `publicKey`.
bool VerifyReleaseFile(const QString& versionText, const QString& path, const QByteArray& signature,
                       const QByteArray& publicKey);

// What the font's signature covers: "Tichete248 font\0" and the SHA-512 of the font (64 bytes).
// Its own opening text keeps a release's signature from passing as the font's, and the other
// way round.
QByteArray FontMessage(const QByteArray& font);
// True when `signature` signs `font` under `publicKey`.
bool VerifyFont(const QByteArray& font, const QByteArray& signature, const QByteArray& publicKey);

// How long a download may take and how much it may bring. A text (the version text, the
// update log, the signature) is a few lines; no program release comes near 200 MB, and a font
// is about half a megabyte.
struct DownloadLimits {
    int shortDeadlineMs = 10000;  // the version text, the log, the signature, the font
    int programDeadlineMs = 60000;
    qint64 textCap = 16 * 1024;
    qint64 fileCap = 200 * 1024 * 1024;  // the program
    qint64 fontCap = 4 * 1024 * 1024;
};
// The limits in force.
const DownloadLimits& CurrentLimits();

enum class Download { Text, Program, Font };

// One request of the update channel, within the limits of its kind. A server that misses the
// deadline or sends more than the cap counts as not reachable. With a `sink` the body is written
// to it as it arrives (see http::request).
http::Response Fetch(const QUrl& url, Download kind, QIODevice* sink = nullptr);

// Starts a program with its arguments in the program folder, not waited for; `pid` receives its
// process id. False, with the reason in `why`, when it did not start.
bool StartProgram(const QString& program, const QStringList& args, QString* why = nullptr, qint64* pid = nullptr);

// The SHA-512 of the program file at `path`, read a block at a time; empty when it cannot be
// read, is reached through a link, or holds more than a program download may (the fileCap of
// CurrentLimits()), which is never read.
QByteArray DigestOfFile(const QString& path);

// True when the program folder shows the hand-over to the release `versionText`, signed by
// `signature`, done: the installed program checks under that signature as that release, and its
// version text has been recorded (version.txt.new is gone). What is on disk tells, whichever
// process did it and whether or not it held the single-instance lock meanwhile.
bool HandedOver(const QString& versionText, const QByteArray& signature);

// Records the version text left in version.txt.new when the release it was written for is in
// place: the installed program is `new` byte for byte, and it checks, under the shipped key, as
// that version's release under the signature kept beside `new` (new.sig). The new program was
// stopped between its copy over the installed one and the record. Each of these files is read
// only as a regular file of its own (never through a link) and within its cap. True once
// recorded; a failure to record is said. False, changing nothing, otherwise.
bool RecordReleaseInPlace();

// The first line of the version text at `path`, its line break included: a version text is one
// line, and no more is read. Absent, the line empty, when there is no such file; Refused, with
// the reason in `why`, when what is there cannot be read (a link, with Links::Refuse).
regularfile::Read ReadVersionLine(const QString& path, QString& line, QString* why = nullptr,
                                  regularfile::Links links = regularfile::Links::Follow);

// The version text in the file, in its compared form; empty when there is no such file, or,
// with the clerk's message in `refused`, when what is there cannot be read.
QString VersionInFile(const QString& path, QString* refused = nullptr);

}  // namespace update
