#include "core/frmUpdate.h"

#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Http.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& why) {
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    why = f.errorString();
    return false;
}

// Says why the release was not installed; the installed program goes on.
void notInstalled(const QString& why) {
    ui::MsgBox(why + QStringLiteral("\nActualizarea nu a fost instalata."), ui::OKOnly, ui::Critical);
}

// An answer that counts: status 200 with headers.
bool usable(const http::Response& r) { return r.status == 200 && !r.headers.isEmpty(); }
}  // namespace

frmUpdate::frmUpdate(const QString& argText, QWidget* parent) : QDialog(parent), argText_(argText) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setCursor(Qt::WaitCursor);
    setFixedSize(ui::tw(5400), ui::tw(1500));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Label1 = new QLabel(QStringLiteral("Actualizare aplicatie . . ."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(14.25);
    Label1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &frmUpdate::Timer_Timer);
}

void frmUpdate::Form_Load() {
    Shape1->setGeometry(0, 0, width(), height());
    Shape1->lower();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (argText_ == QLatin1String("--delete@new")) Label1->setText(QStringLiteral("Aplicatie actualizata."));
    Timer->start();
}

void frmUpdate::Timer_Timer() {
    Timer->stop();
    const QString newProgram = appenv::inProgramFolder(kNewProgram);
    if (argText_ == QLatin1String("--delete@new")) {
        QFile::remove(newProgram);
        done(0);
        return;
    }

    const QString versionFile = appenv::inProgramFolder(QStringLiteral("version.txt"));
    const QByteArray localBytes = readAll(versionFile);
    const QString local = QFile::exists(versionFile) ? NormalizeVersionText(QString::fromUtf8(localBytes)) : QString();

    const http::Response version = update::Fetch(update::VersionUrl(), update::Download::Text);
    const QString remote = usable(version) ? NormalizeVersionText(version.text()) : QString();

    // An older release is never installed over a newer one, even when it is served, signed,
    // under its own version text.
    if (!update::Supersedes(remote, local)) {
        done(0);
        return;
    }

    // The program is written as it arrives, never held whole in memory; "new" is replaced only
    // by a whole answer, and what came of any other is thrown away.
    QSaveFile download(newProgram);
    if (!download.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        done(0);
        return;
    }
    const http::Response program = update::Fetch(update::ProgramUrl(), update::Download::Program, &download);
    if (!usable(program) || !download.commit()) {
        done(0);
        return;
    }

    // Nothing downloaded is started unless its signature, served beside it, checks against
    // the key that ships with the program, as the release of the version text just read: an
    // older signed program offered under a newer version text does not pass. The check reads
    // the file that would be started.
    const http::Response signature = update::Fetch(update::SignatureUrl(), update::Download::Text);
    if (!usable(signature)
        || !update::VerifyReleaseFile(remote, newProgram, signature.body, update::ShippedPublicKey())) {
        QFile::remove(newProgram);
        done(0);
        return;
    }
    QFile::setPermissions(newProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // The version text is recorded by the new program once it has replaced this one: a hand-over
    // that fails leaves version.txt as it was, and the next start offers this release again.
    const QString newVersion = appenv::inProgramFolder(kNewVersionFile);
    QString why;
    if (!writeFile(newVersion, (remote + QChar('\n')).toUtf8(), why)) {
        notInstalled(QStringLiteral("Versiunea noua nu a putut fi scrisa in %1: %2")
                         .arg(QDir::toNativeSeparators(newVersion), why));
        done(0);
        return;
    }
    appenv::releaseSingleInstance();
    if (!update::StartProgram(newProgram, {QStringLiteral("--clone@") + kProgramName}, &why)) {
        QFile::remove(newVersion);
        notInstalled(QStringLiteral("Programul nou %1 nu a putut fi pornit: %2")
                         .arg(QDir::toNativeSeparators(newProgram), why));
        // Another start may have taken the program over meanwhile.
        if (!appenv::acquireSingleInstance()) appenv::endProgram(0);
        done(0);
        return;
    }
    appenv::endProgram(0);
}
