#include "core/Startup.h"
#include "core/Seams.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "core/Update.h"
#include "core/frmGeneral.h"
#include "core/frmLogin.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "platform/IniFileHelper.h"
#include "ui/Guard.h"
#include "ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace startup {
namespace {
// Called just before the first-run copy is read from the open database; another workstation
// may be writing to it then.
seam::Slot<std::function<void()>> FirstCopyStarting{[] {}};
// Called when the first-run copy is written in full under its temporary name, just before it is
// given its own name; another workstation may make that copy meanwhile.
seam::Slot<std::function<void(const QString&)>> FirstCopyWritten{[](const QString&) {}};
}  // namespace
}  // namespace startup

seam::Restore core::testing::onFirstCopyStarting(std::function<void()> hook) {
    return startup::FirstCopyStarting.override(std::move(hook));
}

seam::Restore core::testing::onFirstCopyWritten(std::function<void(const QString& part)> hook) {
    return startup::FirstCopyWritten.override(std::move(hook));
}

namespace {
[[noreturn]] void failStart(const QString& text) {
    ui::MsgBox(text, ui::OKOnly, ui::Critical);
    appenv::endProgram(1);
}

QString systemReason() { return systemErrorText(errno); }

// Why the database cannot be written, or empty. SQLite would open a write-protected file
// read-only and only the first save would fail; its rollback journal is made beside the file.
QString writeProblem(const QString& dbFile) {
    if (::access(QFile::encodeName(dbFile).constData(), W_OK) != 0)
        return QStringLiteral("fisierul este protejat la scriere (%1)").arg(systemReason());
    const QString folder = QFileInfo(dbFile).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        const QString reason = systemReason();
        return QStringLiteral("folderul %1 este protejat la scriere (%2)").arg(QDir::toNativeSeparators(folder), reason);
    }
    return QString();
}

// A start holds a lock on the first copy it is writing, under its own name, until that name is
// gone: a start that finds such a copy and can take its lock knows that its writer has ended.
// An open-file-description lock, as the network save lock, on a byte that no database reaches
// and SQLite never locks, so it is the server's on a network share and stays apart from the
// locks SQLite takes on the same file. A file system without these locks has whole-file locks.
class CopyLock {
public:
    CopyLock() = default;
    ~CopyLock() { release(); }
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

    // Takes the lock on the open `fd`, without waiting, through a descriptor of its own: the
    // writer's for writing (`fd` open for writing); a reader's, which any writer's refuses, to
    // see that none is left.
    bool take(int fd, bool writer) {
        release();
        fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) return false;
        struct flock fl {};
        fl.l_type = writer ? F_WRLCK : F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kByte;
        fl.l_len = 1;
        int rc = ::fcntl(fd_, F_OFD_SETLK, &fl);
        if (rc != 0 && errno == EINVAL) rc = ::flock(fd_, (writer ? LOCK_EX : LOCK_SH) | LOCK_NB);
        if (rc != 0) release();
        return fd_ >= 0;
    }
    // True while the lock is held and `path` still names the file it is on.
    bool on(const QString& path) const {
        struct stat held {}, named {};
        return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
               && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }
    void release() {
        if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    }

private:
    static constexpr off_t kByte = off_t(1) << 62;
    int fd_ = -1;
};

// Copies the database `source` to `target` unless `target` is there by then. Other workstations
// may be saving meanwhile: the copy holds the database as it stood between two of their
// commits (Database::backupTo). Two workstations may start on a fresh folder at once: the copy
// is written in full under a name of its own beside the target, locked meanwhile (CopyLock),
// then given the target's name without replacing a file there, so the target is never half
// written and a copy that another workstation made meanwhile counts as made.
bool makeFirstCopy(db::Database& source, const QString& target, QString& why) {
    CopyLock lock;  // made first, so it goes last: the copy's own name is gone before its lock
    std::optional<QTemporaryFile> part;
    // Another start may take the new file for one left behind, in the moment before it is
    // locked, and remove it: the copy is then made under another name.
    for (int tries = 0; !part; ++tries) {
        part.emplace(target + QStringLiteral(".XXXXXX.part"));  // removed when it goes, unless renamed
        if (!part->open()) {
            why = part->errorString();
            return false;
        }
        if (lock.take(part->handle(), true) && lock.on(part->fileName())) break;
        const int error = errno;
        part->setAutoRemove(false);  // what is at its name now is not this start's
        part.reset();
        if (tries == 2) {
            why = systemErrorText(error);
            return false;
        }
    }
    (*startup::FirstCopyStarting)();
    try {
        source.backupTo(part->fileName());
    } catch (const AppError& e) {
        why = e.description();
        return false;
    }
    if (::fsync(part->handle()) != 0) {
        why = systemReason();
        return false;
    }
    part->setPermissions(QFile::permissions(source.path()));
    part->close();
    (*startup::FirstCopyWritten)(part->fileName());

    const QByteArray from = QFile::encodeName(part->fileName()), to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        part->setAutoRemove(false);
        return true;
    }
    if (errno == EEXIST) return true;
    // A file system without that rename: a second name given to the copy fails the same way
    // when the target is there; the copy's own name goes with `part`.
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST) return true;
    // Nor hard links (some network shares): the target is looked for just before the rename.
    if (QFileInfo::exists(target)) return true;
    if (std::rename(from.constData(), to.constData()) == 0) {
        part->setAutoRemove(false);
        return true;
    }
    why = systemReason();
    return false;
}

// Removes the copy `part` (and its journal) when no start is writing it: a start ended while
// it copied left it, and its lock is free. A journal without its copy goes too; its name is
// taken first, made anew, so that no start makes a copy of that name meanwhile. A copy that
// cannot be opened (another user's, being written) is left alone.
void removeLeftCopy(const QString& part) {
    const QByteArray name = QFile::encodeName(part), journal = QFile::encodeName(part + QStringLiteral("-journal"));
    int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    const int openError = fd < 0 ? errno : 0;
    CopyLock lock;  // held until the copy is gone
    bool left = false;
    if (fd >= 0) {
        // Anything but a regular file there (a named pipe) is no copy that a start writes; a
        // regular file is left behind when its lock is free.
        struct stat st {};
        left = (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) || (lock.take(fd, false) && lock.on(part));
        ::close(fd);
    } else {
        left = openError == ELOOP;  // nor is a link
    }
    // The journal first: while the copy's name is taken, no start makes a copy of that name.
    if (left) {
        ::unlink(journal.constData());
        ::unlink(name.constData());
    }
}

// Removes the copies that starts left under their own names when they were ended while copying
// (and their journals). Once the copy is made none is needed; a copy that another start is
// writing meanwhile stays, and that start finds the copy there and drops its own.
void removeLeftCopies(const QString& target) {
    const QFileInfo fi(target);
    const QDir dir = fi.absoluteDir();
    const QString part = fi.fileName() + QStringLiteral(".??????.part"), journal = QStringLiteral("-journal");
    const QDir::Filters any = QDir::Files | QDir::Hidden | QDir::System;
    QStringList parts;
    for (QString name : dir.entryList({part, part + journal}, any)) {
        if (name.endsWith(journal)) name.chop(journal.size());
        if (!parts.contains(name)) parts << name;
    }
    for (const QString& name : parts) removeLeftCopy(dir.filePath(name));
}
}  // namespace

void Main(const QStringList& args, const std::function<void()>& showMainWindow) {
    QString lockRefused;
    if (!appenv::acquireSingleInstance(QString(), &lockRefused)) appenv::endProgram(0);
    // Without its lock the program still starts; the clerk learns what is in its place.
    if (!lockRefused.isEmpty()) ui::MsgBox(lockRefused, ui::OKOnly, ui::Exclamation);

    IniFileHelper ini;

    LoadSetting(ini, "Generale", "OpresteActualizareAutomata");
    LoadSetting(ini, "Generale", "ServerActualizare");
    if (OpresteActualizareAutomata == 0) HandleUpdateCommandLine(args);

    NumeBD = QStringLiteral("Zarvel.mdb");

    // Cut to its declared length, a longer path would lead elsewhere and be taken for a network fault.
    const settings::Key& cale = settings::key("Generale", "CaleBD");
    const QString setari = appenv::settingsFile();
    if (ini.ReadIniKey(setari, QLatin1String(cale.section), QLatin1String(cale.name)).size() > cale.length) {
        ui::MsgBox(QStringLiteral("Locatia catre baza de date (CaleBD in fisierul ") + QDir::toNativeSeparators(setari)
                   + QStringLiteral(") este prea lunga: are peste ") + QString::number(cale.length)
                   + QStringLiteral(" de caractere. Verificati!"));
        appenv::endProgram(0);
    }
    LoadSetting(ini, "Generale", "CaleBD");
    if (CaleBD.isEmpty()) {
        // Not stored: the clerk is told, and this start goes on from the program folder.
        CaleBD = appenv::programFolder();
        StoreSetting("Generale", "CaleBD", CaleBD);
    }
    CaleBD = QDir::fromNativeSeparators(CaleBD);
    // A relative folder is taken from the program folder, as the file test below takes it,
    // whatever the current folder.
    if (QDir::isRelativePath(CaleBD)) CaleBD = QDir::cleanPath(appenv::inProgramFolder(CaleBD));
    while (CaleBD.size() > 1 && CaleBD.endsWith(QChar('/'))) CaleBD.chop(1);

    const QString dbFile = CaleBD + QChar('/') + NumeBD;
    switch (ini.FileStatus(dbFile)) {
    case IniFileHelper::Absent: {
        const int answer = ui::MsgBox(QStringLiteral("Baza de date ") + NumeBD + QStringLiteral(" nu a fost gasita in locatia ") + CaleBD
                                          + QChar('\n') + QStringLiteral("Doriti sa selectati o noua locatie?"),
                                      ui::YesNo, ui::Question, QStringLiteral("?"));
        if (answer == ui::Yes) {
            frmGeneral chooser;
            chooser.Tip = 2;
            chooser.Form_Load();
            ui::ShowModal(&chooser);
        }
        appenv::endProgram(0);
    }
    case IniFileHelper::EndSilently:
        appenv::endProgram(0);
    case IniFileHelper::Unreachable:
        ui::MsgBox(QStringLiteral("Reteaua nu functioneaza sau locatia catre baza de date nu e corecta. Verificati!"));
        appenv::endProgram(0);
    default:
        break;
    }

    // A file from another program (an Access file of an older installation) is refused
    // before anything is copied or written.
    const QString shown = QDir::toNativeSeparators(dbFile);
    QString reason;
    if (!db::looksLikeDatabase(dbFile, &reason) || !db::journalUsable(dbFile, &reason))
        failStart(QStringLiteral("Baza de date ") + shown + QStringLiteral(" nu poate fi deschisa: ") + reason + QChar('.'));

    const QString readOnly = writeProblem(dbFile);
    if (!readOnly.isEmpty())
        failStart(QStringLiteral("Baza de date ") + shown + QStringLiteral(" nu poate fi deschisa pentru scriere: ") + readOnly
                  + QChar('.'));

    // A damaged file, a lock held too long by another workstation or any other failure up to
    // the loaded main window ends the program with a message, never with an abort.
    try {
        BazaDate = db::Database::open(dbFile);
        // Another program's SQLite file is refused before a first-run copy is made of it.
        CheckProgramTables(*BazaDate);

        const QString firstCopy = CaleBD + QStringLiteral("/Zarvel2016.mdb");
        QString why;
        if (ini.FileStatus(firstCopy) == IniFileHelper::Absent && !makeFirstCopy(*BazaDate, firstCopy, why))
            failStart(QStringLiteral("Copia bazei de date nu a putut fi facuta in ") + QDir::toNativeSeparators(firstCopy)
                      + QStringLiteral(": ") + why);
        removeLeftCopies(firstCopy);

        LoadSettings(ini);

        // The upgrade needs the file to itself: while other workstations hold it, none of it is
        // written, and the clerk learns what to do before the next start.
        try {
            UpgradeSchema(*BazaDate);
        } catch (const UpgradeLocked&) {
            failStart(QStringLiteral("Baza de date ") + shown
                      + QStringLiteral(" trebuie mai intai adusa la versiunea acestui program, dar acum este folosita "
                                       "de pe alte calculatoare.\nPe celelalte calculatoare care o folosesc terminati "
                                       "ce aveti in lucru si inchideti programul; la urmatoarea pornire, baza de date "
                                       "va fi adusa la aceasta versiune.\nProgramul se va inchide."));
        }

        if (!pass.isEmpty()) {
            frmLogin login;
            ui::ShowModal(&login);
            if (!login.OK) appenv::endProgram(0);
        }

        InitNumeLuni();
        showMainWindow();
        InitNumeLuniMici();
    } catch (const appenv::ProgramEnded&) {
        throw;
    } catch (...) {
        failStart(QStringLiteral("Baza de date ") + shown + QStringLiteral(" nu poate fi folosita:\n")
                  + ui::exceptionText(std::current_exception()) + QStringLiteral("\nProgramul se va inchide."));
    }
}
