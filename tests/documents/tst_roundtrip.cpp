// A filled disposition opened by LibreOffice itself (headless, converted to text): the
// document is valid RTF and holds the titular's name, with its Romanian letters, the CNP
// and the amount.
#include "fixtures/TestMain.h"
#include "DocFixture.h"

#include "documents/FillDispozitie.h"
#include "documents/Sablon.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class tst_roundtrip : public QObject {
    Q_OBJECT

private slots:
    void libreOfficeReadsTheDisposition() {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty()) QSKIP("LibreOffice is not installed");
        TestEnv env;
        docfix::copyTemplates(env);
        docfix::office();
        docfix::exec("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 1",
                     {QString::fromUtf8("ŞTEFĂNESCU"), QString::fromUtf8("Ioana {Ștefania}")});
        QString body, header;
        QVERIFY(LoadSablon(SablonPath("acordare.rtf"), body, header));
        QVERIFY(FillDispozitie(1, body, 2));
        WriteDocument(DocumentPath("Disp.rtf"), SingleDocument(header, body));

        QTemporaryDir profile, out;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                          "--norestore", "--nologo", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", out.path(),
                          env.path("Disp.rtf")});
        QVERIFY(p.waitForFinished(180000));
        QFile txt(out.filePath("Disp.txt"));
        QVERIFY2(txt.open(QIODevice::ReadOnly), p.readAll().constData());
        const QString text = QString::fromUtf8(txt.readAll());
        QVERIFY2(text.contains(QString::fromUtf8("ŞTEFĂNESCU Ioana {Ștefania}")), qPrintable(text));
        QVERIFY(text.contains("CNP 1800101123456"));
        QVERIFY(text.contains("100 lei"));
        QVERIFY(text.contains("DISPOZITIA nr. 101"));
        QVERIFY(text.contains("POPESCU DAN, CNP 5120101123456\nPOPESCU EMA, CNP 6130101123456") ||
                text.contains("POPESCU DAN, CNP 5120101123456\r\nPOPESCU EMA, CNP 6130101123456"));
        QVERIFY(!text.contains('#'));
        QVERIFY(!text.contains('\\'));
    }
};

ZV_TEST_MAIN(tst_roundtrip)
#include "tst_roundtrip.moc"
