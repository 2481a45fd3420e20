#pragma once
// The words of a PDF with their boxes in millimetres, as `pdftotext -bbox-layout` (poppler)
// finds them: pages, and on each page the words in reading order with the line they are on.
#include <QList>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

namespace pdfwords {

struct Word {
    double x = 0, top = 0, right = 0, bottom = 0;  // millimetres from the page's top-left corner
    QString text;
    int line = 0;  // words of one line share it
};

struct Page {
    double width = 0, height = 0;  // millimetres
    QList<Word> words;
};

inline double mm(const QStringView points) { return points.toDouble() * 25.4 / 72.0; }

// Empty with `error` set when pdftotext fails.
inline QList<Page> read(const QString& pdf, QString* error = nullptr) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error) *error = QStringLiteral("pdftotext failed: ") + p.errorString() + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<Page> pages;
    int line = 0;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.append(Page{mm(a.value("width")), mm(a.value("height")), {}});
        } else if (xml.name() == QLatin1String("line")) {
            ++line;
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            Word w{mm(a.value("xMin")), mm(a.value("yMin")), mm(a.value("xMax")), mm(a.value("yMax")), {}, line};
            w.text = xml.readElementText();
            pages.last().words.append(w);
        }
    }
    if (xml.hasError() && error) *error = xml.errorString();
    return pages;
}

// Whether the text stands on the page: its first word at (x, top) within the tolerances, the
// rest of its words after it on the same line. Otherwise `why` tells the nearest first word.
inline bool stands(const Page& page, double x, double top, const QString& text, double dx, double dy, QString* why = nullptr) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return true;
    double nearest = 1e9;
    const Word* near = nullptr;
    bool partial = false;
    for (int i = 0; i < page.words.size(); ++i) {
        const Word& w = page.words[i];
        if (w.text != words.first()) continue;
        const double d = std::abs(w.x - x) + std::abs(w.top - top);
        if (d < nearest) nearest = d, near = &w;
        if (std::abs(w.x - x) > dx || std::abs(w.top - top) > dy) continue;
        bool rest = true;
        for (int k = 1; k < words.size() && rest; ++k) {
            const int j = i + k;
            rest = j < page.words.size() && page.words[j].line == w.line && page.words[j].text == words[k];
        }
        if (rest) return true;
        partial = true;
    }
    if (partial && why) *why = QStringLiteral("first word in place, the rest not after it on its line");
    else if (why)
        *why = near ? QStringLiteral("nearest \"%1\" at x %2 top %3").arg(near->text).arg(near->x, 0, 'f', 2).arg(near->top, 0, 'f', 2)
                    : QStringLiteral("no such word on the page");
    return false;
}

}  // namespace pdfwords
