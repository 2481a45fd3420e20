#pragma once
// The word processor that opens a written document, chosen by the setting AppWord:
// 1 ("Microsoft WORD") and 3 ("WordPad") open it with the desktop's default program for RTF,
// 2 starts LibreOffice Writer on it, 4 and 5 (the Kingsoft writers) start WPS Office when it
// is installed. Programs start detached, with an argument list, never through a shell.
#include "platform/Seam.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class WordOpener {
public:
    struct Launch {
        QString program;      // empty: nothing to open
        QStringList arguments;
        bool operator==(const Launch&) const = default;
    };

    // Error number when the chosen word processor is missing or does not start (the older
    // runtime's "cannot create object").
    static constexpr int kErrCannotStart = 429;

    // What opens `path` for that AppWord. Throws AppError kErrCannotStart when the word
    // processor is not installed.
    static Launch choose(const QString& path, int appWord);
    // Starts it; throws AppError kErrCannotStart when it does not start.
    static void start(const Launch& launch);

    // Test double: until the returned object goes, a program counts as installed only when
    // its name is in `installed`, and starting it records it in `launched` (or fails, with
    // `startFails`) instead of running anything.
    [[nodiscard]] static seam::Restore useDouble(QList<Launch>* launched,
                                                 const QStringList& installed = {QStringLiteral("xdg-open"),
                                                                                 QStringLiteral("soffice")},
                                                 bool startFails = false);
};
