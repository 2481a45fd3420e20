#pragma once
// The main window's disposition commands: the disposition of the selected request
// ("Tiparire Dispozitie") and the batch of granting dispositions ("Generare dispozitii ...").
#include "db/Db.h"

#include <QString>
#include <QVariant>

class QAction;
class QWidget;
struct Anexa2Link;

// The template of a request state: "acordare.rtf" for 2 and so on; "" for 1 and any state
// that has none.
QString SablonDispozitie(const QVariant& stare);

// Writes Disp.rtf for request `cerereId` and opens it. Any error is shown
// ("Inchideti dispozitia deschisa anterior!" for a Disp.rtf still open).
void TiparesteDispozitia(db::Database& d, qint64 cerereId);

// Shows the selection dialog and, for a range of request numbers, writes the granting
// dispositions of the requests that have a Dispozitii row into Disp.rtf, one per page, and
// opens it. `menuItem` shows the run's progress in its caption.
void TiparesteDispozitiile(db::Database& d, QWidget* parent, QAction* menuItem, const Anexa2Link& link);

// Captions of the batch's menu item.
inline const QString kCaptionRun = QStringLiteral("Opreste tiparirea");
inline const QString kCaptionAfter = QStringLiteral("Tiparire toate dispozitiile (Anexele 2) ...");
