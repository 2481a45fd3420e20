// The checks before a save, in their fixed order, and the OK button: what the window hands
// to the save, the network save lock and the question around it.
#include "request/frmAddCerere.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/Error.h"
#include "ui/Guard.h"
#include "ui/Ui.h"
#include "platform/SaveLock.h"
#include "request/CalculCerere.h"
#include "request/CerereSalvare.h"
#include "request/DateOptional.h"
#include "request/CerereEditata.h"
#include "request/CerereExista.h"
#include "request/CerereLinks.h"
#include "request/CerereVerificare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

namespace {

bool goala(const QLineEdit* t) { return t->text().trimmed().isEmpty(); }

// The focus goes where the clerk can correct; a control he cannot reach keeps it where it is.
void focus(QWidget* w) {
    if (w->isVisibleTo(w->window()) && w->isEnabled()) w->setFocus();
}

// Stops the checks: its message, the focus, and no save.
bool refuza(const QString& mesaj, QWidget* unde) {
    ui::MsgBox(mesaj);
    if (unde) focus(unde);
    return false;
}

}  // namespace

double frmAddCerere::NumarDinCaseta(const QLineEdit* box) const {
    const int index = int(std::find(txtCerere.cbegin(), txtCerere.cend(), box) - txtCerere.cbegin());
    const auto incarcat = numereIncarcate_.find(index);
    return NumarDinText(box->text(), incarcat == numereIncarcate_.end() ? nullptr : &incarcat->second,
                        box != txtCerere[20]);
}

bool frmAddCerere::CheckNrDosarUnique(uint8_t focusArg) {
    return NumarLiber(QStringLiteral("SELECT FamilieID FROM Familii WHERE NrDosar = ? ORDER BY rowid LIMIT 1"),
                      QStringLiteral("FamilieID"), txtCerere[0], QStringLiteral(" a fost alocat altui dosar"), focusArg);
}

bool frmAddCerere::CheckNrCerereUnique(uint8_t focusArg) {
    return NumarLiber(QStringLiteral("SELECT CerereID FROM Cereri WHERE NrCerere = ? ORDER BY rowid LIMIT 1"),
                      QStringLiteral("CerereID"), txtCerere[1], QStringLiteral(" a fost alocat altei cereri"), focusArg);
}

// The number in `box` is free unless another row holds it; in mode 2 the request's own row
// (by `cheie`) does not count. Mode 3 keeps the family's number and may keep the one shown.
bool frmAddCerere::NumarLiber(const QString& sql, const QString& cheie, QLineEdit* box, const QString& alocat,
                              uint8_t focusArg) {
    if (mod_ != 1 && mod_ != 2) return true;
    // The number is bound as a value; the message repeats the text as typed.
    db::Recordset rs = BazaDate->query(sql, {NumarDinCaseta(box)});
    bool luat = !rs.eof();
    if (luat && mod_ == 2) luat = rs.integer(cheie) != f->RecCereri.integer(cheie);
    if (!luat) return true;
    ui::MsgBox(QStringLiteral("Numarul ") + box->text() + alocat);
    if (focusArg == 1) focus(box);
    return false;
}

void frmAddCerere::InchideCerereaStearsa() {
    // "Cerere noua" was opened from the request deleted: its own request was never saved.
    if (mod_ == 3)
        ui::MsgBox(QStringLiteral("Cererea din care a fost deschisa aceasta fereastra a fost stearsa de alt "
                                  "utilizator. Cererea noua nu poate fi salvata. Aceasta fereastra se va inchide!"));
    else
        ui::MsgBox(MesajCerereStearsa());
    reject();
}

bool frmAddCerere::VerificaControale() {
    // Another workstation may have deleted the request being corrected, or the one "Cerere noua"
    // was opened from: nothing here can be saved any more. Its key naming another family's
    // request (given again by a workstation on the version before) is the same.
    if (mod_ == 2 || mod_ == 3) {
        bool stearsa = false;
        qint64 cheie = cerereIDParinte_;
        QVariant familie = familieIDParinte_;
        if (mod_ == 2) {
            try {
                cheie = f->RecCereri.integer(QStringLiteral("CerereID"));
                familie = f->RecCereri.value(QStringLiteral("FamilieID"));
            } catch (const db::DbError& e) {
                if (e.number() != db::ErrRecordDeleted) throw;
                stearsa = true;
            }
        }
        if (!stearsa) {
            const qint64 n = BazaDate->scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CerereID = ? AND "
                                                             "FamilieID IS ?"),
                                              {cheie, familie})
                                 .toLongLong();
            if (n == 0) stearsa = true;
            else if (n > 1 && mod_ == 2) ui::MsgBox(QStringLiteral("ID multiplu in Verifica Controale"));
        }
        if (stearsa) {
            InchideCerereaStearsa();
            return false;
        }
    }

    // A dossier or request number that reads as 0 ("0.5", "00") would be saved as 0: no number.
    const auto faraNumar = [this](const QLineEdit* t) { return goala(t) || NumarDinCaseta(t) == 0; };
    try {
        if (faraNumar(txtCerere[0]))
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul Dosarului"), txtCerere[0]);
        if (faraNumar(txtCerere[1]))
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul Cererii"), txtCerere[1]);
        if (!CheckNrDosarUnique(1)) return false;
        if (!CheckNrCerereUnique(1)) return false;
        if (dtpData[0]->isEmpty())
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a Data cererea"), dtpData[0]);
        if (goala(txtCerere[5]))
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Localitatea"), txtCerere[5]);
        if (goala(txtCerere[6]))
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a introduce Judetul"), txtCerere[6]);
        if (cboCerere[1]->currentIndex() < 0)
            return refuza(QStringLiteral("Selectati din lista: Reprezentant legal!"), cboCerere[1]);
        if (cboCerere[2]->currentIndex() < 0)
            return refuza(QStringLiteral("Selectati din lista: Modalitati de plata!"), cboCerere[2]);
        if (cboCerere[4]->currentIndex() < 0)
            return refuza(QStringLiteral("Statut incorect. Selectati din lista un statut corect"), cboCerere[4]);
        if (dtpData[1]->isEmpty())
            return refuza(QStringLiteral("Nu puteti salva datele inainte de a scrie Data Aprobarii/Repunerii/etc"),
                          dtpData[1]);

        // The new start date must come strictly after the start of the request before it.
        const QDate start = dtpData[1]->value();
        const QString mesajStart =
            QStringLiteral("Data Aprobarii/Repunerii/etc trebuie sa fie mai mare decat data din cererea anterioara");
        DataStartVerificata verificata = DataStartVerificata::Buna;
        if (mod_ == 2)
            verificata = VerificaStartCorectare(*BazaDate, start, recFam_->value(QStringLiteral("FamilieID")));
        else if (mod_ == 3)
            verificata = VerificaStartUrmare(*BazaDate, start, cerereIDParinte_, int(familieIDParinte_));
        if (verificata == DataStartVerificata::FaraParinte) {
            // The request the editor was opened from was deleted on another workstation, which
            // reopened the one before it: saving would leave the family two open requests.
            ui::showException(std::make_exception_ptr(db::engineError(db::ErrDataChanged)));
            return false;
        }
        if (verificata == DataStartVerificata::PreaDevreme) return refuza(mesajStart, dtpData[1]);

        const int randuri = lvw->topLevelItemCount();
        // The member editor is not part of the program yet: the list takes the focus instead.
        if (randuri == 0)
            return refuza(QStringLiteral("Este obligatorie adaugarea titularului cererii"),
                          cmdAdd->isEnabled() ? static_cast<QWidget*>(cmdAdd) : lvw);
        int titulari = 0, parteneri = 0, copii = 0, cod4 = 0, cod5 = 0;
        for (const MembruRecord& m : Definitii.MatriceMembrii) {
            switch (m.RudenieID) {
            case 1: ++titulari; break;
            case 2: ++parteneri; break;
            case 3: case 6: case 7: case 8: case 9: case 10: case 11: ++copii; break;
            case 4: ++cod4; break;
            case 5: ++cod5; break;
            default: break;
            }
        }
        if (titulari != 1) return refuza(QStringLiteral("Cererea trebuie sa aiba exact un titular. Corectati"), lvw);
        if (parteneri > 1)
            return refuza(QStringLiteral("Cererea nu poate sa aiba mai mult de un partener. Corectati"), lvw);
        if (randuri != 1 + parteneri + copii + cod4 + cod5)
            return refuza(QStringLiteral("Exceptie Brindova: Nr de persoane din matrice nu corespunde cu numarul de "
                                         "persoane din lista"),
                          lvw);
        // A person stands once in a request, as the member editor holds it; converted data may
        // list two members under one CNP. The second one's row is chosen, to be changed or removed.
        const QVector<MembruRecord>& membri = Definitii.MatriceMembrii;
        for (int j = 1; j < membri.size(); ++j) {
            for (int i = 0; i < j; ++i) {
                if (membri[j].CNP.isEmpty() || membri[i].CNP != membri[j].CNP) continue;
                if (QTreeWidgetItem* rand = lvw->topLevelItem(j)) {
                    lvw->setCurrentItem(rand);
                    rand->setSelected(true);
                    lvw->scrollToItem(rand);
                }
                const auto nume = [](const MembruRecord& m) { return m.Nume + QChar(' ') + m.Prenume; };
                return refuza(QStringLiteral("CNP-ul ") + membri[j].CNP +
                                  QStringLiteral(" apare de doua ori in lista: ") + nume(membri[i]) +
                                  QStringLiteral(" si ") + nume(membri[j]) + QStringLiteral(". Corectati"),
                              lvw);
            }
        }
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Err in Verifica Controale: ") + QString::number(e.number()) + QChar(' ') +
                   e.description());
        return false;
    }
    return true;
}

SalvareCerere frmAddCerere::DateDeSalvat() {
    SalvareCerere s;
    s.Mod = mod_;
    if (lvw->topLevelItemCount() != Definitii.MatriceMembrii.size()) ui::MsgBox(MesajNepotrivireMembrii());
    // The state and the amount are decided together, before either is written: a request the
    // amount check rejects is stored rejected. The window keeps what the clerk chose, should
    // the save fail.
    QString mesaj;
    const CaseteCerere lasate = CaseteDinFereastra();
    s.Campuri = CampuriDinCasete(*BazaDate, lasate, liste_, &mesaj);
    s.StradaTastata = lasate.Strada != afisate_.Strada;
    s.MotivTastat = lasate.Motiv != afisate_.Motiv;
    if (!mesaj.isEmpty()) ui::MsgBox(mesaj);

    // Copies: only a committed save may change the request being edited or the caller's sets.
    s.Cerere = Definitii;
    s.CerereIDParinte = cerereIDParinte_;
    s.FamilieIDParinte = familieIDParinte_;
    s.CereriFamilie = cereriFamilie_;
    if (mod_ != 1) s.Citita = citita_;
    s.AnScolar = AnScolarIDActiv;
    s.Cereri = f->RecCereri;
    s.Familie = *recFam_;
    return s;
}

void frmAddCerere::cmdOK_Click() {
    ui::guarded([this] {
        // A request read only in part would be saved over its complete stored rows.
        if (!incarcareCompleta_) {
            ui::MsgBox(QStringLiteral("Cererea nu poate fi salvata: datele nu au fost citite complet din baza de date "
                                      "la deschiderea ferestrei. Inchideti fereastra si deschideti-o din nou."));
            return;
        }
        if (!CheckCaleBD()) return;
        if (!VerificaControale()) {
            f->ESTE_OK = false;
            return;
        }
        // Workstations sharing the database save one at a time: the lock is held from the
        // question to the end of the save, whatever its outcome.
        SaveLock lock;
        if (ReteaSetat != 0) {
            lock = SaveLock(CaleBD + QStringLiteral("/snet.txt"));
            if (!lock.held()) {
                ui::MsgBox(lock.busy()
                               ? QStringLiteral("Tocmai se salveaza pe alt calculator. Asteptati putin si dati 'OK' din nou!")
                               : lock.refusalText());
                return;
            }
            if (ui::MsgBox(QStringLiteral("Salvati?"), ui::YesNo) != ui::Yes) return;
        }
        // A failure from here on is shown by the guard, after the rollback and the lock's
        // release; the editor stays open with everything the clerk entered.
        f->ESTE_OK = false;
        SalvareCerere s = DateDeSalvat();
        RezultatSalvare r;
        try {
            r = SalveazaCerere(*BazaDate, s);
        } catch (const PersoanaModificata& e) {
            // The engine's error as any row changed by another user, then whose.
            lock.release();
            ui::showException(std::current_exception());
            ui::MsgBox(e.Mesaj());
            return;
        } catch (const CerereStearsa&) {
            // Deleted between the checks and the save.
            lock.release();
            InchideCerereaStearsa();
            return;
        } catch (const GradinitaRefuzata& e) {
            // The kindergartens window's own refusal, once the write has been rolled back.
            lock.release();
            ui::MsgBox(e.Mesaj());
            return;
        }
        f->RecCereri = std::move(s.Cereri);
        if (mod_ == 1) f->RecFam = std::move(s.Familie);
        else famOwn_ = std::move(s.Familie);
        lock.release();
        for (const QString& m : r.Mesaje) ui::MsgBox(m);
        f->ESTE_OK = true;
        accept();
    });
}
