#pragma once
// Opening a file that must be a regular file (the database, the settings file, the font, the
// version text, the key): the path is looked at before it is opened, so a named pipe (whose open
// would wait for a writer for ever), a device or a folder there is refused without being opened.
// And writing the program's own files (a download, a version text) so that nothing at their
// name, a link included, is ever written through.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace regularfile {

// Whether a link at the path is followed to the file it names (the settings file and the
// database may be links an office set up) or refused like anything else that is no regular file.
enum class Links { Follow, Refuse };

// Opens `file` for reading (`mode` may add Unbuffered) on `path` only when it is a regular file
// and the file opened is the one looked at. False, with the reason in `why` (the system's, or
// "nu este un fisier obisnuit"), otherwise.
bool openForReading(QFile& file, const QString& path, QString* why = nullptr,
                    QIODevice::OpenMode mode = QIODevice::ReadOnly, Links links = Links::Follow);

enum class Read { Done, Absent, Refused };
// Reads at most `cap` bytes of the regular file at `path` into `bytes`: a file larger than
// anything it may hold is never read whole. Absent when there is nothing at `path` (nor at the
// end of a link there); Refused, with the reason in `why`, when it cannot be read.
Read readAtMost(const QString& path, qint64 cap, QByteArray& bytes, QString* why = nullptr,
                Links links = Links::Follow);
// As readAtMost, keeping only the first line, its line break included.
Read readFirstLine(const QString& path, qint64 cap, QByteArray& line, QString* why = nullptr,
                   Links links = Links::Follow);
// The whole of a file that holds at most `cap` bytes (a settings file, a list, a picture, a
// template): one larger is Refused, said as too large, and read no further than the cap.
Read readWhole(const QString& path, qint64 cap, QByteArray& bytes, QString* why = nullptr,
               Links links = Links::Follow);

// The descriptor of the regular file at `path`, made empty when nothing is there, open for
// reading and writing (the network save lock): a link there is never followed, and nothing
// else (a folder, a named pipe) is opened or waited on. -1, with the reason in `why`, otherwise.
int openOwn(const QString& path, QString* why = nullptr);

// What the clerk is told of a file that cannot be read, by its path.
QString cannotReadText(const QString& path, const QString& why);

// Writes a file of the program's own in place of `path`: the bytes go to "<path>.part", made
// anew without following a link (one left behind by an earlier run goes first), and that file
// is renamed over `path` once it is whole and on disk. A rename replaces whatever entry was at
// `path`, a link included, and never writes into what a link names; a failure leaves `path`
// as it was. A regular file replaced passes its permission bits on (a document the office made
// writable for its group stays so); anything else there leaves the defaults of a new file.
class Writer {
public:
    explicit Writer(const QString& path);
    ~Writer();  // the part goes unless it was committed
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Makes the part; false, with errorString() naming the part, when it cannot.
    bool open();
    // Where the bytes go (written as they come, unbuffered).
    QFile& file() { return file_; }
    bool write(const QByteArray& bytes);
    // Gives the file `permissions` in place of the defaults for a new file, or of the ones of
    // the file it replaces.
    bool setPermissions(QFile::Permissions permissions);
    // Flushes the part to disk and renames it over the name.
    bool commit();
    QString errorString() const { return why_.isEmpty() ? file_.errorString() : why_; }
    // The same, always after the path of the file at fault: the part when it could not be
    // made, else the name.
    QString errorWithPath() const;
    QString path() const { return path_; }

private:
    bool fail(int error);
    bool partFailed(int error);
    void keepReplacedPermissions();
    QString path_, part_;
    QFile file_;
    QString why_;
    bool partMade_ = false;
    bool partNamed_ = false;       // why_ begins with the part's path
    bool permissionsSet_ = false;  // by setPermissions, over those of the file replaced
};

// The whole of `bytes` written through a Writer; false, with the reason in `why`.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* why = nullptr);

}  // namespace regularfile
