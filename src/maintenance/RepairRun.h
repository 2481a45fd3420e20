#pragma once
// How every repair and conversion of the maintenance window runs: under the network save
// lock when network mode is on, so no workstation saves a request meanwhile; its reads and
// questions first, then every change in one transaction; a failure rolls everything back and
// is shown with a sentence saying that nothing was changed.
#include <QString>
#include <functional>

namespace maintenance {

// A count or key as message text.
inline QString n(qint64 v) { return QString::number(v); }

// Runs `repair`; false when it failed (after its message) or the lock was held elsewhere.
bool RunRepair(const std::function<void()>& repair);

// A Yes/No question; true for Yes.
bool Confirm(const QString& text);

// "Continuati?" after a line break: the end of every question before a change.
QString WithContinue(const QString& text);

// The message after a failure: "number description source", then what it means.
inline const QString kNimicModificat =
    QStringLiteral("Operatia a fost anulata: nicio modificare nu a fost salvata in baza de date.");
inline const QString kSalvareInCurs =
    QStringLiteral("Tocmai se salveaza pe alt calculator. Asteptati putin si incercati din nou!");

}  // namespace maintenance
