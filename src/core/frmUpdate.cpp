#include "core/frmUpdate.h"

#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Http.h"
#include "platform/RegularFile.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Says why the release was not installed; the installed program goes on.
void notInstalled(const QString& why) {
    ui::MsgBox(why + QStringLiteral("\nActualizarea nu a fost instalata."), ui::OKOnly, ui::Critical);
}

// An answer that counts: status 200 with headers.
bool usable(const http::Response& r) { return r.status == 200 && !r.headers.isEmpty(); }

// How long the program handed over to may take to take this one's place. It takes it first
// thing; one that ends before (a script that fails, a missing library) is a broken release.
constexpr int kTakeOverMs = 5000;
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
        for (const QString& file : {kNewProgram, kNewSignature}) QFile::remove(appenv::inProgramFolder(file));
        done(0);
        return;
    }

    // Without the installed version nothing tells whether the server's is newer. The status bar
    // says that it cannot be read.
    QString refused;
    const QString local = update::VersionInFile(appenv::inProgramFolder(QStringLiteral("version.txt")), &refused);
    if (!refused.isEmpty()) {
        done(0);
        return;
    }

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
    regularfile::Writer download(newProgram);
    // A server that fails is not said, a file that cannot be written is (a full disk, the
    // file-size limit).
    const bool opened = download.open();
    const http::Response program =
        opened ? update::Fetch(update::ProgramUrl(), update::Download::Program, &download.file()) : http::Response{};
    const bool written = opened && download.file().error() == QFileDevice::NoError;
    if (!written || (usable(program) && !(download.setPermissions(kProgramPermissions) && download.commit()))) {
        notInstalled(QStringLiteral("Programul nou nu a putut fi scris in %1: %2")
                         .arg(QDir::toNativeSeparators(newProgram), download.errorString()));
        done(0);
        return;
    }
    if (!usable(program)) {
        done(0);
        return;
    }

    // Nothing downloaded is started unless its signature, served beside it, checks against
    // the key that ships with the program, as the release of the version text just read: an
    // older signed program offered under a newer version text does not pass. The check reads
    // the file that would be started.
    const http::Response signature = update::Fetch(update::SignatureUrl(), update::Download::Text);
    const QByteArray key = update::ShippedPublicKey(&refused);
    if (!refused.isEmpty()) ui::MsgBox(refused, ui::OKOnly, ui::Exclamation);
    if (!usable(signature) || !update::VerifyReleaseFile(remote, newProgram, signature.body, key)) {
        QFile::remove(newProgram);
        done(0);
        return;
    }

    // The signature stays beside the program until its version is recorded: a program that
    // records it checks the release in place against it again.
    const QString keptSignature = appenv::inProgramFolder(kNewSignature);
    QString why;
    if (!regularfile::writeWhole(keptSignature, signature.body, &why)) {
        notInstalled(
            QStringLiteral("Fisierul %1 nu a putut fi scris: %2.").arg(QDir::toNativeSeparators(keptSignature), why));
        done(0);
        return;
    }

    // The version text is recorded by the new program once it has replaced this one: a hand-over
    // that fails leaves version.txt as it was, and the next start offers this release again.
    const QString newVersion = appenv::inProgramFolder(kNewVersionFile);
    if (!regularfile::writeWhole(newVersion, (remote + QChar('\n')).toUtf8(), &why)) {
        notInstalled(QStringLiteral("Versiunea noua nu a putut fi scrisa in %1: %2")
                         .arg(QDir::toNativeSeparators(newVersion), why));
        done(0);
        return;
    }
    appenv::releaseSingleInstance();
    qint64 pid = 0;
    const QString shown = QDir::toNativeSeparators(newProgram);
    if (!update::StartProgram(newProgram, {QStringLiteral("--clone@") + kProgramName}, &why, &pid)) {
        why = QStringLiteral("Programul nou %1 nu a putut fi pornit: %2").arg(shown, why);
    } else {
        // This program ends only once the new one has taken its place, so that a release that
        // starts and ends at once does not leave the clerk without a program.
        switch (appenv::awaitTakeOver(pid, kTakeOverMs)) {
        case appenv::TakeOver::Done:
            appenv::endProgram(0);
        case appenv::TakeOver::Ended:
            why = QStringLiteral("Programul nou %1 s-a oprit inainte de a prelua locul programului instalat.").arg(shown);
            break;
        case appenv::TakeOver::Late:
            why = QStringLiteral("Programul nou %1 nu a preluat locul programului instalat in %2 secunde.")
                      .arg(shown)
                      .arg(kTakeOverMs / 1000);
            break;
        }
    }
    // The program folder first: this release in place (the installed program checks under its
    // signature) and its version recorded is a hand-over done, whatever the lock showed (this
    // program held up past the wait, a new program that ended after it had done its part). Then
    // the lock: a new program that took it late is taking over, and records its version from the
    // side file; either way this one ends without a word. Only once the lock is this program's
    // again can no new program take over any more, and the side files go.
    if (update::HandedOver(remote, signature.body) || !appenv::acquireSingleInstance()) appenv::endProgram(0);
    // With the lock no new program records its version any more. One stopped between its copy
    // over the installed program and that record has left the release in place: its version is
    // recorded now, by the rule a later start would follow, and the hand-over is done.
    if (update::RecordReleaseInPlace()) appenv::endProgram(0);
    for (const QString& file : {kNewVersionFile, kNewSignature}) QFile::remove(appenv::inProgramFolder(file));
    notInstalled(why);
    done(0);
}
