#include "documents/Sablon.h"

#include "core/Globals.h"
#include "documents/WordOpener.h"
#include "platform/AppEnv.h"
#include "platform/Codepage.h"
#include "platform/Error.h"
#include "ui/Guard.h"
#include "platform/IniFileHelper.h"
#include "platform/LockFile.h"
#include "platform/RegularFile.h"
#include "ui/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Numbers and descriptions of the older runtime.
constexpr int kErrInvalidArgument = 5;
constexpr int kErrFileAccess = 75;
// No template comes near this; a file past it is refused unread.
constexpr qint64 kSablonCap = 16 << 20;

bool isTrailingBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\f' || u == '\v' || u == 0;
}

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

namespace rtf {

QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n')) ++i;
            out += QLatin1String("\\line ");
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u < 0x20) {
            // other control characters have no place in a document
        } else if (u < 0x80) {
            out += c;
        } else {
            QByteArray b;
            if (codepage::toCp1250(QString(c), b))
                out += QStringLiteral("\\'%1").arg(uint(uchar(b.at(0))), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        }
    }
    return out;
}

void Replace(QString& body, const QString& placeholder, const QString& value, Qt::CaseSensitivity cs) {
    if (!body.contains(placeholder, cs)) return;
    body.replace(placeholder, Escape(value), cs);
}

void ReplaceLines(QString& body, const QString& placeholder, const QStringList& lines, Qt::CaseSensitivity cs) {
    if (!body.contains(placeholder, cs)) return;
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& l : lines) escaped.append(Escape(l));
    body.replace(placeholder, escaped.join(QStringLiteral("\\par ")), cs);
}

}  // namespace rtf

QString SablonPath(const QString& name) { return CaleBD + QStringLiteral("/acte/") + name; }

QString DocumentPath(const QString& name) { return appenv::inProgramFolder(name); }

bool LoadSablon(const QString& path, QString& body, QString& header) {
    if (IniFileHelper().FileStatus(path) != IniFileHelper::Present) {
        ui::MsgBox(QStringLiteral("Fisierul ") + path + QStringLiteral(" nu exita"));
        return false;
    }
    // A named pipe in the template's place is never opened (the open would wait for ever), and a
    // file larger than any template is refused unread.
    QByteArray bytes;
    QString why;
    if (regularfile::readWhole(path, kSablonCap, bytes, &why) != regularfile::Read::Done)
        throw AppError(kErrFileAccess, QStringLiteral("Path/File access error: %1: %2").arg(QDir::toNativeSeparators(path), why),
                       QStringLiteral("LoadSablon"));
    // One character per byte: the template's RTF goes back to the document byte for byte.
    const QString text = QString::fromLatin1(bytes);
    const qsizetype p = text.lastIndexOf(kSablonMarker);
    if (p < 0) {
        ui::MsgBox(QStringLiteral("Fisierul sablon are format gresit. Sunati la tel: 0700-000000"));
        return false;
    }
    const qsizetype start = p + kSablonMarker.size();
    // The body ends before the template's closing "}" and whatever line end follows it.
    qsizetype end = text.size();
    while (end > start && isTrailingBlank(text.at(end - 1))) --end;
    if (end <= start || text.at(end - 1) != QLatin1Char('}'))
        throw AppError(kErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"),
                       QStringLiteral("LoadSablon"));
    header = text.left(start);
    body = text.mid(start, end - 1 - start);
    return true;
}

QString SingleDocument(const QString& header, const QString& body) { return header + body + QLatin1Char('}'); }

QString BatchDocument(const QString& header, const QStringList& bodies) {
    return header + bodies.join(QStringLiteral("\\page")) + QLatin1Char('}');
}

bool IsStillOpen(const QString& path, QString* holder) { return lockfile::isHeld(path, holder); }

StillOpenError::StillOpenError(const QString& holder)
    : AppError(kErrStillOpen, QStringLiteral("Permission denied"), QStringLiteral("WriteTextFile")), holder_(holder) {}

void WriteDocument(const QString& path, const QString& text) {
    QString holder;
    if (IsStillOpen(path, &holder)) throw StillOpenError(holder);
    // A link at the name is replaced, never written through. A failure names the file at
    // fault (a folder at the name, a full disk while it was written).
    regularfile::Writer document(path);
    if (!(document.open() && document.write(text.toLatin1()) && document.commit()))
        throw AppError(kErrFileAccess, QStringLiteral("Path/File access error: ") + document.errorWithPath(),
                       QStringLiteral("WriteTextFile"));
}

namespace {

// Opens `path` by AppWord; `failure` leads the message of a failure.
void openBy(const QString& path, const QString& failure) {
    try {
        WordOpener::start(WordOpener::choose(path, AppWord));
    } catch (const AppError& e) {
        if (e.number() == kErrStillOpen)
            ui::MsgBox(QStringLiteral("Inchideti documentul deschis anterior!"));
        else if (e.number() > 0)
            ui::MsgBox(failure + kCrLf + QString::number(e.number()) + QLatin1Char(' ') + e.description());
    }
}

}  // namespace

void OpenRtf(const QString& path) {
    openBy(path, QStringLiteral(
                     "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer"));
}

void OpenRtfDirect(const QString& fileName, KingsoftWriters kingsoft) {
    if (AppWord == 3) {
        ui::MsgBox(QStringLiteral("Aceasta varianta nu e finalizata!"));
        return;
    }
    if ((AppWord == 4 || AppWord == 5) && kingsoft == KingsoftWriters::Skip) return;
    openBy(DocumentPath(fileName),
           QStringLiteral("Setati corect aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer"));
}

void ReportDocumentError(const std::exception_ptr& error, const QString& stillOpenText) {
    try {
        std::rethrow_exception(error);
    } catch (const appenv::ProgramEnded&) {
        throw;
    } catch (const AppError& e) {
        if (e.number() == kErrStillOpen) {
            const auto* open = dynamic_cast<const StillOpenError*>(&e);
            ui::MsgBox(open ? stillOpenText + open->holder() : stillOpenText);
        } else if (e.number() > 0)
            ui::MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description());
    } catch (...) {
        ui::showException(std::current_exception());
    }
}
