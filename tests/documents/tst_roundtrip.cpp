// Filled dispositions opened by LibreOffice itself (headless, converted to text): each of the
// six templates, filled for a request of its state, is valid RTF and holds the titular's
// name, with its Romanian letters, the CNP and the amount.
#include "fixtures/TestMain.h"
#include "DocFixture.h"

#include "documents/FillDispozitie.h"
#include "documents/Sablon.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void libreOfficeReadsTheDispositions() {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty()) QSKIP("LibreOffice is not installed");
        TestEnv env;
        docfix::copyTemplates(env);
        docfix::office();
        docfix::exec("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID IN (1, 3)",
                     {QString::fromUtf8("ŞTEFĂNESCU"), QString::fromUtf8("Ioana {Ștefania}")});
        const struct {
            const char* sablon;
            int cerere;
            int stare;
            const char* suma;
        } docs[] = {{"acordare", 1, 2, "100 lei"},  {"respingere", 2, 5, "0 lei"}, {"modificare", 30, 8, "de la 150 lei la 90 lei"},
                    {"suspendare", 4, 3, "75 lei"}, {"incetare", 5, 4, "75 lei"},  {"repunere", 6, 6, "75 lei"}};
        QTemporaryDir in, profile, out;
        QStringList files;
        for (const auto& d : docs) {
            QString body, header;
            QVERIFY(LoadSablon(SablonPath(QLatin1String(d.sablon) + ".rtf"), body, header));
            QVERIFY(FillDispozitie(*BazaDate, d.cerere, body, uint8_t(d.stare)));
            files << in.filePath(QLatin1String(d.sablon) + ".rtf");
            WriteDocument(files.last(), SingleDocument(header, body));
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                                     "--norestore", "--nologo", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                                     out.path()} + files);
        QVERIFY(p.waitForFinished(180000));
        for (const auto& d : docs) {
            QFile txt(out.filePath(QLatin1String(d.sablon) + ".txt"));
            QVERIFY2(txt.open(QIODevice::ReadOnly), p.readAll().constData());
            const QString text = QString::fromUtf8(txt.readAll()).replace("\r\n", "\n");
            const QString name = QString::fromUtf8(d.cerere == 2 ? "IONESCU MARIA" : "ŞTEFĂNESCU Ioana {Ștefania}");
            QVERIFY2(text.contains(name), qPrintable(text));
            QVERIFY(text.contains("CNP " + BazaDate->scalar("SELECT m.CNP FROM Membrii m JOIN Cereri c ON c.MembruID1 = "
                                                             "m.MembruID WHERE c.CerereID = ?", {d.cerere}).toString()));
            QVERIFY2(text.contains(QLatin1String(d.suma)), d.sablon);
            QVERIFY(text.contains("DISPOZITIA nr. " + QString::number(100 + d.cerere)));
            QVERIFY2(!text.contains('#'), d.sablon);
            QVERIFY2(!text.contains('\\'), d.sablon);
        }
        const QString granting = QString::fromUtf8([&] {
            QFile f(out.filePath("acordare.txt"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()).replace("\r\n", "\n");
        QVERIFY(granting.contains("POPESCU DAN, CNP 5120101123456\nPOPESCU EMA, CNP 6130101123456"));
    }
};

ZV_TEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
