#include "core/frmAbout.h"
#include "core/Seams.h"

#include "core/Update.h"
#include "platform/AppEnv.h"
#include "platform/Launch.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// No registry here: the desktops' own system-information programs.
seam::Slot<QStringList>& sysInfoPrograms() {
    static seam::Slot<QStringList> slot(QStringList{QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")});
    return slot;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    const QIcon icon = parent ? parent->window()->windowIcon() : windowIcon();
    if (!icon.isNull()) picIcon->setPixmap(icon.pixmap(32, 32));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    for (QLabel* l : {lblTitle, lblVersion}) {
        l->setFont(ui::formFont(12, true));
        l->setAlignment(Qt::AlignCenter);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    cmdOK = ui::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStringLiteral("ALT-O: Inchide ferestra"));
    cmdSysInfo = ui::makeButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("Informatii despre calculator"),
                                QStringLiteral("Afiseaza o ferestra cu informatii despre sistemul Dvs."));

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    auto* head = new QHBoxLayout;
    head->addWidget(picIcon, 0, Qt::AlignTop);
    head->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(line);
    all->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    Form_Load();
    setFixedSize(sizeHint());
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("Despre programul Zarvel"));
    lblTitle->setText(QStringLiteral("Zarvel- 248"));
    QString refused;
    lblVersion->setText(QStringLiteral("Versiunea ") + VersionNumbers(&refused));
    if (!refused.isEmpty()) ui::MsgBox(refused, ui::OKOnly, ui::Exclamation);
}

QString frmAbout::VersionNumbers(QString* refused) {
    const QString path = appenv::inProgramFolder(QStringLiteral("version.txt"));
    QString line, why;
    if (update::ReadVersionLine(path, line, &why) == regularfile::Read::Refused && refused)
        *refused = regularfile::cannotReadText(path, why);
    const QStringList parts = line.trimmed().split(QLatin1Char('.'));
    QStringList out;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const uint v = parts.value(i).trimmed().toUInt(&ok);
        out << QString::number(ok ? v : 0);
    }
    return out.join(QLatin1Char('.'));
}

void frmAbout::StartSysInfo() {
    for (const QString& name : *sysInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty() && launch::startDetached(path, {}, QString())) return;
    }
    ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

seam::Restore core::testing::useSysInfoPrograms(const QStringList& programs) { return sysInfoPrograms().override(programs); }

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }
