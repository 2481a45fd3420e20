// Our own headless LibreOffice: started on first use with a private profile and a pipe
// connection, watched by a deadline on every call, ended with the program.
#include "office/OfficeUno.h"
#include "office/Seams.h"

#include "platform/Error.h"
#include "platform/FdIo.h"
#include "platform/Launch.h"
#include "platform/LockFile.h"
#include "platform/RegularFile.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QStandardPaths>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace office {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace css = uno::css;
using uno::Reference;

const QString kSource = QStringLiteral("Office");
// Our offices' pipe names begin with it.
const QString kPipePrefix = QStringLiteral("zv_office_");
const QString kProgramDir = QStringLiteral("/usr/lib/libreoffice/program");

seam::Slot<QString> g_binary(kProgramDir + QStringLiteral("/soffice.bin"));
seam::Slot<std::chrono::milliseconds> g_callDeadline(60s);
seam::Slot<std::chrono::milliseconds> g_startDeadline(60s);
seam::Slot<bool> g_captureCalc(false);
// How long Calc has to fail before it counts as started.
constexpr std::chrono::milliseconds kCalcStartWait = 4s;
QStringList g_openedInCalc;

// The office process and our connection to it.
struct State {
    pid_t pid = 0;    // 0 once reaped
    pid_t group = 0;  // its process group, which may outlive it
    QString profile;
    Reference<css::uno::XComponentContext> remote;
    Reference<css::frame::XDesktop2> desktop;
    unsigned generation = 1;
    bool exitHooked = false;
};
State g;

// Kills the office's process group when a call's deadline passes.
class Watchdog {
public:
    Watchdog() : thread_([this] { run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void arm(pid_t pid, Clock::time_point at) {
        {
            std::lock_guard lock(m_);
            pid_ = pid;
            at_ = at;
            armed_ = true;
            fired_ = false;
        }
        cv_.notify_all();
    }
    void disarm() {
        std::lock_guard lock(m_);
        armed_ = false;
    }
    bool fired() const {
        std::lock_guard lock(m_);
        return fired_;
    }

private:
    void run() {
        std::unique_lock lock(m_);
        while (!quit_) {
            if (!armed_) {
                cv_.wait(lock);
            } else if (cv_.wait_until(lock, at_) == std::cv_status::timeout && armed_ && Clock::now() >= at_) {
                armed_ = false;
                fired_ = true;
                if (pid_ > 0) ::kill(-pid_, SIGKILL);
            }
        }
    }
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool quit_ = false, armed_ = false, fired_ = false;
    pid_t pid_ = 0;
    Clock::time_point at_;
    std::thread thread_;
};

Watchdog& watchdog() {
    static Watchdog w;
    return w;
}
thread_local int t_deadlineDepth = 0;

// Exit status of the office once it has ended and been reaped here.
int g_exitStatus = 0;

bool processAlive() {
    if (g.pid <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(g.pid, &status, WNOHANG);
    if (r == 0) return true;
    if (r == g.pid) {
        g_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        g.pid = 0;
        lockfile::setOwnOffice(0);
    }
    return false;
}

void removeProfile(const QString& profile);

// Ends the process group at once and forgets the connection.
void killOffice() {
    g.desktop.clear();
    g.remote.clear();
    if (g.group > 0) ::kill(-g.group, SIGKILL);
    if (g.pid > 0) {
        int status = 0;
        while (::waitpid(g.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    g.pid = 0;
    g.group = 0;
    lockfile::setOwnOffice(0);
    if (!g.profile.isEmpty()) removeProfile(g.profile);
    g.profile.clear();
    ++g.generation;
}

// Writes a new file `name` in the folder `dir`; an entry already there fails it.
bool writeNewAt(int dir, const char* name, const QByteArray& bytes) {
    const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const qsizetype done = fdio::writeFull(fd, bytes.constData(), bytes.size());
    return ::close(fd) == 0 && done == bytes.size();
}

// Makes the folder `name` in `dir` and opens it; -1 when it cannot, or something is there.
int makeFolderAt(int dir, const char* name) {
    if (::mkdirat(dir, name, 0700) != 0) return -1;
    return ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Makes the profile `name` in the profiles' folder `dir`. Its settings say the first-start work
// is done, which otherwise costs seconds.
bool seedProfile(int dir, const char* name) {
    const Fd profile{makeFolderAt(dir, name)};
    if (profile.fd < 0) return false;
    const Fd user{makeFolderAt(profile.fd, "user")};
    if (user.fd < 0) return false;
    const QByteArray xcu =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
        "<value>7.4</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Setup/Office\"><prop oor:name=\"FirstStartWizardCompleted\" oor:op=\"fuse\">"
        "<value>true</value></prop></item>\n"
        // Our documents are ours alone: a lock file left by a killed office would make the copy
        // look still open in the clerk's Calc.
        "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"UseLocking\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"UseDocumentOOoLockFile\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n"
        "<item oor:path=\"/org.openoffice.Office.Recovery/AutoSave\"><prop oor:name=\"Enabled\" oor:op=\"fuse\">"
        "<value>false</value></prop></item>\n"
        "</oor:items>\n";
    if (!writeNewAt(user.fd, "registrymodifications.xcu", xcu)) return false;
    // A profile whose extension folder does not carry the office's build id makes a new
    // office ask for a restart (exit code 81) before it answers.
    QByteArray rc;
    if (regularfile::readAtMost(kProgramDir + QStringLiteral("/versionrc"), 64 * 1024, rc) == regularfile::Read::Done) {
        for (const QByteArray& line : rc.split('\n')) {
            if (!line.startsWith("buildid=")) continue;
            const Fd extensions{makeFolderAt(user.fd, "extensions")};
            if (extensions.fd >= 0) writeNewAt(extensions.fd, "buildid", line.mid(8).trimmed());
        }
    }
    return true;
}

// Starts soffice.bin in a process group of its own that dies with us; false with `error` set
// when it cannot be executed.
bool spawn(const QString& binary, const QStringList& args, QString* error) {
    std::vector<std::string> store;
    store.push_back(QFile::encodeName(binary).toStdString());
    for (const QString& a : args) store.push_back(a.toStdString());
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);

    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        *error = systemErrorText(errno);
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        *error = systemErrorText(errno);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        if (devNull >= 0) ::close(devNull);
        return false;
    }
    if (pid == 0) {
        // Child: only calls that are safe after fork.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
        }
        launch::execChild(argv.data(), errPipe[1]);
    }
    ::setpgid(pid, pid);
    ::close(errPipe[1]);
    if (devNull >= 0) ::close(devNull);
    if (const int childErr = launch::execError(pid, errPipe[0])) {
        *error = systemErrorText(childErr);
        return false;
    }
    if (g.group > 0) ::kill(-g.group, SIGKILL);
    g.pid = pid;
    g.group = pid;
    lockfile::setOwnOffice(pid);
    return true;
}

void stopAtExit() { stop(); }

// The folder of our offices' profiles. It is this user's alone and reached through no link, so
// nobody else can put anything into it, nor point its clean-up at other files.
QString profilesFolder() { return QDir::tempPath() + QStringLiteral("/zv_office-%1").arg(::getuid()); }
std::atomic<int> g_profileCounter{0};

// Opens the profiles' folder; -1 with `error` set when it is a link, or not this user's alone:
// another user's, or one with any right for the group or others (anyone could have put
// anything into it, so it is not made private and trusted afterwards).
int openProfilesFolder(const QString& path, QString* error) {
    const QString notPrivate = path + QStringLiteral(": not a folder of this user alone");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = errno == ELOOP || errno == ENOTDIR ? notPrivate : path + QStringLiteral(": ") + systemErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        *error = notPrivate;
        return -1;
    }
    return fd;
}

// Makes the profiles' folder unless it is there, and opens it as openProfilesFolder does.
int makeProfilesFolder(const QString& path, QString* error) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        *error = path + QStringLiteral(": ") + systemErrorText(errno);
        return -1;
    }
    return openProfilesFolder(path, error);
}

// Removes the entry `name` of the folder `dir` and, for a folder, all in it, through
// descriptors: a link is removed, never followed. True when nothing is left at `name`.
bool removeAt(int dir, const char* name) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT;
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(entries))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    for (const std::string& n : names) removeAt(::dirfd(entries), n.c_str());
    ::closedir(entries);
    return ::unlinkat(dir, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

// Removes a profile of ours, reaching it through its folder's descriptor.
void removeProfile(const QString& profile) {
    const QFileInfo fi(profile);
    QString error;
    const Fd dir{openProfilesFolder(fi.path(), &error)};
    if (dir.fd >= 0) removeAt(dir.fd, QFile::encodeName(fi.fileName()).constData());
}

// Profiles left behind by programs that ended without stopping their office (a crash): real
// folders of this user named after a process that has ended. A link is never followed.
void removeStaleProfiles(int folder) {
    const int fd = ::dup(folder);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    ::rewinddir(dir);
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        struct stat st {};
        if (::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        const pid_t owner = pid_t(QByteArray(e->d_name).split('_').value(0).toLong());
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) stale.emplace_back(e->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) removeAt(folder, name.c_str());
}

[[noreturn]] void cannotStart(const QString& why) {
    killOffice();
    throw AppError(ErrCannotStart, QStringLiteral("LibreOffice cannot be started: ") + why, kSource);
}

Reference<css::uno::XComponentContext> localContext() {
    // Kept to the very end of the process: the UNO runtime does not survive being torn down
    // among the other static objects.
    static auto* local = new Reference<css::uno::XComponentContext>();
    if (!local->is()) {
        // Without it the UNO runtime of this process finds none of its types.
        rtl::Bootstrap::set("URE_BOOTSTRAP", uno::toU(QStringLiteral("vnd.sun.star.pathname:") + kProgramDir +
                                                        QStringLiteral("/fundamentalrc")));
        *local = cppu::defaultBootstrap_InitialComponentContext();
    }
    return *local;
}

}  // namespace

void start() {
    if (g.desktop.is() && processAlive()) return;
    if (g.group > 0 || g.desktop.is()) killOffice();
    const Clock::time_point until = Clock::now() + *g_startDeadline;
    try {
        Reference<css::uno::XComponentContext> local = localContext();
        const QString folder = profilesFolder();
        QString error;
        const Fd dir{makeProfilesFolder(folder, &error)};
        if (dir.fd < 0) cannotStart(error);
        removeStaleProfiles(dir.fd);
        const QString id = QStringLiteral("%1_%2").arg(::getpid()).arg(++g_profileCounter);
        const QByteArray idName = QFile::encodeName(id);
        const QString tag = kPipePrefix + id;
        g.profile = folder + QLatin1Char('/') + id;
        // Whatever is already at this name (a profile of an ended program that had our process
        // number, or anything planted) is not ours to use: it goes, a link without being followed.
        if (!removeAt(dir.fd, idName.constData()) || !seedProfile(dir.fd, idName.constData()))
            cannotStart(QStringLiteral("no profile folder ") + g.profile);
        const QStringList args = {
            QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
            QStringLiteral("--nologo"), QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(g.profile).toString(QUrl::FullyEncoded),
            QStringLiteral("--accept=pipe,name=%1;urp;").arg(tag)};
        if (!spawn(*g_binary, args, &error)) cannotStart(*g_binary + QStringLiteral(": ") + error);

        Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
        const rtl::OUString url = uno::toU(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(tag));
        int restarts = 0;
        for (;;) {
            if (!processAlive()) {
                // 81: the office asks to be started again, as after setting up a new profile.
                if (g_exitStatus != 81 || ++restarts > 2) cannotStart(QStringLiteral("the office ended while starting"));
                if (!spawn(*g_binary, args, &error)) cannotStart(*g_binary + QStringLiteral(": ") + error);
                continue;
            }
            try {
                watchdog().arm(g.group, until);
                Reference<css::uno::XInterface> ctx = resolver->resolve(url);
                g.remote.set(ctx, css::uno::UNO_QUERY_THROW);
                g.desktop = css::frame::Desktop::create(g.remote);
                watchdog().disarm();
                break;
            } catch (const css::connection::NoConnectException&) {
                watchdog().disarm();
            }
            if (Clock::now() >= until) cannotStart(QStringLiteral("no answer"));
            std::this_thread::sleep_for(25ms);
        }
    } catch (const css::uno::Exception& e) {
        watchdog().disarm();
        cannotStart(uno::toQ(e.Message));
    }
    if (!g.exitHooked) {
        g.exitHooked = true;
        std::atexit(stopAtExit);
        if (QCoreApplication::instance()) qAddPostRoutine(stopAtExit);
    }
}

bool canStart() {
    try {
        start();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

bool running() { return g.desktop.is() && processAlive(); }

void stop() {
    if (g.group <= 0 && !g.desktop.is()) return;
    if (g.desktop.is() && processAlive()) {
        const Clock::time_point until = Clock::now() + std::min<std::chrono::milliseconds>(*g_callDeadline, 10s);
        watchdog().arm(g.group, until);
        try {
            g.desktop->terminate();
        } catch (const css::uno::Exception&) {
            // The office drops the connection as it ends.
        }
        g.desktop.clear();
        g.remote.clear();
        while (processAlive() && Clock::now() < until) std::this_thread::sleep_for(10ms);
        watchdog().disarm();
    }
    killOffice();
}

bool isOpenElsewhere(const QString& path, QString* holder) { return lockfile::isHeld(path, holder); }

void openInCalc(const QString& path) {
    if (*g_captureCalc) {
        g_openedInCalc << path;
        return;
    }
    QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) soffice = kProgramDir + QStringLiteral("/soffice");
    // A Calc that cannot show its window ends within moments with an error; one that runs
    // (or hands the file to the clerk's Calc already open) has it.
    const launch::Outcome started = launch::start(soffice, {QStringLiteral("--calc"), path}, kCalcStartWait);
    if (!started.ok) throw AppError(ErrCannotStart, started.reason, kSource);
}

namespace uno {

Reference<css::frame::XDesktop2> desktop() {
    start();
    return g.desktop;
}

unsigned generation() { return g.generation; }

void checkGeneration(unsigned gen, const QString& source) {
    if (gen != g.generation || !g.desktop.is())
        throw AppError(ErrNoAnswer, QStringLiteral("LibreOffice has ended"), source);
}

Deadline::Deadline() : outer_(t_deadlineDepth++ == 0) {
    if (outer_ && g.group > 0) watchdog().arm(g.group, Clock::now() + *g_callDeadline);
}

Deadline::~Deadline() {
    --t_deadlineDepth;
    if (outer_) watchdog().disarm();
}

bool Deadline::expired() const { return watchdog().fired(); }

void fail(const css::uno::Exception& e, const Deadline& deadline, const QString& source, bool disposed) {
    const bool timedOut = deadline.expired();
    if (timedOut || disposed || !processAlive()) {
        killOffice();
        throw AppError(ErrNoAnswer,
                       timedOut ? QStringLiteral("LibreOffice did not answer in time") : QStringLiteral("LibreOffice has ended"),
                       source);
    }
    throw AppError(ErrCall, uno::toQ(e.Message), source);
}

}  // namespace uno

namespace testing {

long processId() { return g.pid; }
seam::Restore useBinary(const QString& path) { return g_binary.override(path); }
seam::Restore useCallDeadline(std::chrono::milliseconds deadline) { return g_callDeadline.override(deadline); }
seam::Restore useStartDeadline(std::chrono::milliseconds deadline) { return g_startDeadline.override(deadline); }
QString profilesFolder() { return office::profilesFolder(); }
QString nextProfile() {
    return office::profilesFolder() + QStringLiteral("/%1_%2").arg(::getpid()).arg(g_profileCounter + 1);
}
seam::Restore captureOpenInCalc() {
    g_openedInCalc.clear();
    auto r = g_captureCalc.override(true);
    return seam::Restore([r = std::make_shared<seam::Restore>(std::move(r))]() mutable {
        r->reset();
        g_openedInCalc.clear();
    });
}
QStringList openedInCalc() { return g_openedInCalc; }

}  // namespace testing

}  // namespace office
