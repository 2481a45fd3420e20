#pragma once
// The RTF template engine shared by every document of the office: a template kept in the
// folder "acte" of the database folder is split into its header and its body, a filler
// replaces the placeholders of a copy of the body, and the document (header, filled body or
// bodies, "}") is written into the program folder and opened in the chosen word processor.
//
// Templates are read as bytes and held one byte per character (Latin-1 mapping), so the
// RTF of the template goes back to the file unchanged; every value a filler inserts is
// escaped to plain ASCII RTF first (see rtf::Escape).
#include "platform/Error.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <exception>

namespace rtf {

// A data value as RTF text: "\", "{" and "}" escaped, a character of code page 1250 as
// \'xx, any other non-ASCII character as \uN?, a line break as \line, a tab as \tab.
QString Escape(const QString& value);

// Replaces every occurrence of `placeholder` in `body` by the escaped `value`, in one pass
// left to right (the inserted text is not searched again).
void Replace(QString& body, const QString& placeholder, const QString& value,
             Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The same with a list of lines, each escaped, joined by the paragraph mark "\par ".
void ReplaceLines(QString& body, const QString& placeholder, const QStringList& lines,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive);

}  // namespace rtf

// The split marker: only its last occurrence in a template counts.
inline const QString kSablonMarker = QStringLiteral("{\\pntxta )}}");

// The template's path: the database folder, "/acte/", the name.
QString SablonPath(const QString& name);
// An output file's path: the program folder, "/", the name.
QString DocumentPath(const QString& name);

// Reads and splits a template. False after its message ("Fisierul ... nu exita", or the
// template without the split marker); the caller then writes nothing. A file that cannot
// be read, or a body without its closing "}", throws AppError (75, 5).
bool LoadSablon(const QString& path, QString& body, QString& header);

// header + body + "}".
QString SingleDocument(const QString& header, const QString& body);
// header + the bodies joined by "\page" + "}". At least one body.
QString BatchDocument(const QString& header, const QStringList& bodies);

// Error 70 (permission denied) when the word processor still holds the file open: the lock
// file LibreOffice keeps beside a document it has open, while an office of this login has the
// document open or the lock names another computer or login (a lock left by an ended office is
// removed, one that cannot be read holds it; see lockfile::isHeld). `holder` receives what the
// message adds: who holds it, or the lock that cannot be read.
inline constexpr int kErrStillOpen = 70;
bool IsStillOpen(const QString& path, QString* holder = nullptr);
// Error 70 of a document still open; `holder()` is what lockfile::isHeld gave: " (deschis de
// <login> pe <host> la <date>)" when its lock names another computer or login, a line naming a
// lock that cannot be read, else empty.
class StillOpenError : public AppError {
public:
    explicit StillOpenError(const QString& holder);
    const QString& holder() const { return holder_; }

private:
    QString holder_;
};
// Writes the document (bytes as read), replacing the file only once all is written; a link at
// its name is replaced, never written through.
// Throws StillOpenError (70) when the file is still open, AppError 75 naming the file when it
// cannot be written.
void WriteDocument(const QString& path, const QString& text);

// Opens a written document by AppWord; reports its own failures.
void OpenRtf(const QString& path);
// The opening of a document of the program folder by AppWord that the batch of dispositions
// and the heating-aid and working-hours dispositions share: 1 and 2 open it, 3 only tells that
// the variant is not finished, any other value opens nothing; its failures have their own
// message. The Kingsoft writers (4 and 5) open the batch as OpenRtf does; the other two
// documents leave them out.
enum class KingsoftWriters { Open, Skip };
void OpenRtfDirect(const QString& fileName, KingsoftWriters kingsoft);

// A document command's report of an error: 70 shows `stillOpenText`, followed by who holds
// the document when its lock says so, any other number above 0 "number description". A
// program ending is thrown on.
void ReportDocumentError(const std::exception_ptr& error, const QString& stillOpenText);
