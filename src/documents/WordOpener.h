#pragma once
// The word processor that opens a written document, chosen by the setting AppWord:
// 1 ("Microsoft WORD") and 3 ("WordPad") open it with the desktop's default program for RTF,
// else with LibreOffice Writer; 2 starts LibreOffice Writer on it; 4 and 5 (the Kingsoft
// writers) start WPS Office when it is installed. Programs start with an argument list, never
// through a shell, and are watched for a moment: one that fails is said, not taken for opened.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class WordOpener {
public:
    struct Launch {
        QString program;  // the program's path
        QStringList arguments;
        bool operator==(const Launch&) const = default;
    };

    // Error number when the chosen word processor is missing or does not open the document
    // (the older runtime's "cannot create object").
    static constexpr int kErrCannotStart = 429;

    // What may open `path` for that AppWord, in the order to try: the desktop's default program
    // then Writer for 1 and 3, Writer for 2, WPS Office for 4 and 5; empty for any other value.
    // A program that is not installed is left out; throws AppError kErrCannotStart, saying
    // what is missing, when none of them is installed.
    static QList<Launch> choose(const QString& path, int appWord);
    // Starts them in turn until one has the document; throws AppError kErrCannotStart with
    // each one's reason (its error output or exit status) when none has.
    static void start(const QList<Launch>& launches);
};
