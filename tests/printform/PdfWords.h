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
// Blanks before the text are printed: the first word stands their width further right, which
// is taken as a quarter of an em (a blank of the form's text font), the em being the word's
// line box over 1.107 (that font's ascent and descent).
inline bool stands(const Page& page, double x, double top, const QString& text, double dx, double dy, QString* why = nullptr) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return true;
    int blanks = 0;
    while (blanks < text.size() && text[blanks] == QLatin1Char(' ')) ++blanks;
    double nearest = 1e9;
    const Word* near = nullptr;
    bool partial = false;
    // The words after page.words[i] on its line are the rest of the text (the last one may be
    // glued to a text after it).
    auto restFollows = [&](int i) {
        for (int k = 1; k < words.size(); ++k) {
            const int j = i + k;
            if (j >= page.words.size() || page.words[j].line != page.words[i].line) return false;
            const QString& t = page.words[j].text;
            if (t != words[k] && !(k == words.size() - 1 && t.startsWith(words[k]))) return false;
        }
        return true;
    };
    for (int i = 0; i < page.words.size(); ++i) {
        const Word& w = page.words[i];
        const qsizetype at = w.text.indexOf(words.first());
        if (at < 0) continue;
        const double shift = blanks * 0.25 * (w.bottom - w.top) / 1.107;
        if (w.text == words.first()) {
            const double d = std::abs(w.x - shift - x) + std::abs(w.top - top);
            if (d < nearest) nearest = d, near = &w;
            if (std::abs(w.x - shift - x) > dx || std::abs(w.top - top) > dy) continue;
            if (restFollows(i)) return true;
            partial = true;
            continue;
        }
        // A text that ends close to the next one's start is read as one word with it: the
        // text's first word begins that word (a one-word text only) or ends it.
        if (std::abs(w.top - top) > dy) continue;
        if (at == 0 && words.size() == 1 && std::abs(w.x - shift - x) <= dx) return true;
        if (at > 0 && at + words.first().size() == w.text.size()) {
            // Where the glued word's tail starts, by its share of the characters.
            const double tail = w.x + (w.right - w.x) * double(at) / double(w.text.size());
            if (std::abs(tail - x) <= 1.5 && restFollows(i)) return true;
        }
    }
    if (partial && why) *why = QStringLiteral("first word in place, the rest not after it on its line");
    else if (why)
        *why = near ? QStringLiteral("nearest \"%1\" at x %2 top %3").arg(near->text).arg(near->x, 0, 'f', 2).arg(near->top, 0, 'f', 2)
                    : QStringLiteral("no such word on the page");
    return false;
}

}  // namespace pdfwords
