/*
 * Decides where reports are written and what their files are called. The folder comes from a test
 * slot when one is set, and otherwise from the user's Documents location. Names join the sanitised
 * parts with underscores.
 */
#include "reports/IesireRaport.h"
#include "reports/Seams.h"

#include <QDir>
#include <QStandardPaths>

namespace reports {

namespace {
seam::Slot<QString>& folderSlot() {
    static seam::Slot<QString> slot;
    return slot;
}
}  // namespace

// An empty slot value counts as unset.
QString FolderIesire() {
    if (!folderSlot()->isEmpty()) return *folderSlot();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ParteNumeSigura(const QString& text) {
    static const QString refuzate = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) out += (c.unicode() < 0x20 || c.unicode() == 0x7f || refuzate.contains(c)) ? QChar('_') : c;
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("_"));
    return out;
}

// Each part is sanitised on its own, so a '/' inside the locality cannot add a folder: "Sat/Nou",
// "Grad 1" and "Anexa2.xls" give "Sat_Nou_Grad 1_Anexa2.xls".
QString NumeIesire(const QString& localitate, const QString& gradinita, const QString& sablon) {
    return ParteNumeSigura(localitate) + QChar('_') + ParteNumeSigura(gradinita) + QChar('_') + ParteNumeSigura(sablon);
}

QString NumeIesire(const QString& localitate, const QString& sablon) {
    return ParteNumeSigura(localitate) + QChar('_') + ParteNumeSigura(sablon);
}

namespace testing {
seam::Restore useFolderIesire(const QString& folder) { return folderSlot().override(folder); }
}  // namespace testing

}  // namespace reports
