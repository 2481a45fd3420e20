#include "maintenance/RepairRun.h"

#include "core/Globals.h"
#include "platform/AppEnv.h"
#include "platform/Error.h"
#include "platform/SaveLock.h"
#include "ui/Ui.h"

namespace maintenance {

bool RunRepair(const std::function<void()>& repair) {
    SaveLock lock;
    if (ReteaSetat != 0) {
        lock = SaveLock(CaleBD + QStringLiteral("/snet.txt"));
        if (!lock.held()) {
            ui::MsgBox(lock.busy() ? kSalvareInCurs : lock.refusalText(), ui::OKOnly, ui::Exclamation);
            return false;
        }
    }
    QString error;
    try {
        repair();
        return true;
    } catch (const appenv::ProgramEnded&) {
        throw;
    } catch (const AppError& e) {
        error = e.text();
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    // The transaction is gone by now: the message follows the rollback and the lock is freed first.
    lock.release();
    ui::MsgBox(error + QStringLiteral("\n\n") + kNimicModificat, ui::OKOnly, ui::Critical);
    return false;
}

bool Confirm(const QString& text) { return ui::MsgBox(text, ui::YesNo, ui::Question) == ui::Yes; }

QString WithContinue(const QString& text) { return text + QStringLiteral("\nContinuati?"); }

}  // namespace maintenance
