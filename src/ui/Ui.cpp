#include "ui/Ui.h"
#include "ui/Seams.h"

#include "db/Db.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
struct TestState {
    bool installed = false;
    int fallback = OK;
    QList<int> answers;
    QList<testing::Shown> shown;
    QHash<QString, std::function<int(QDialog*)>> handlers;
    QStringList modalShown;
    std::function<void(const testing::Shown&)> whileShown;
};
TestState& state() {
    static TestState s;
    return s;
}

QMessageBox::Icon toIcon(int icon) {
    switch (icon) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Under test, a box or a modal window shown while the program holds a transaction ends the run
// at once, saying what was shown, so the stack names the culprit: the clerk would keep every
// other workstation's save waiting for as long as it stays open.
void refuseInsideTransaction(const char* what, const QString& shown) {
    if (db::anyConnectionInTransaction())
        qFatal("%s shown while the program holds a transaction (the write lock on the database): %s", what,
               qPrintable(shown));
}
}  // namespace

QString programTitle() { return QStringLiteral("Tichete248"); }

int MsgBox(const QString& text, int buttons, int icon, const QString& title) {
    const QString caption = title.isEmpty() ? programTitle() : title;
    auto& s = state();
    if (s.installed) {
        refuseInsideTransaction("Message", text);
        s.shown.append({text, buttons, icon, caption});
        if (s.whileShown) s.whileShown(s.shown.last());
        return s.answers.isEmpty() ? s.fallback : s.answers.takeFirst();
    }
    // Under a busy pointer the box still shows the normal one.
    struct Arrow {
        const bool on = QApplication::overrideCursor() != nullptr;
        Arrow() {
            if (on) QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
        ~Arrow() {
            if (on) QApplication::restoreOverrideCursor();
        }
    } arrow;
    QMessageBox box(toIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QHash<QAbstractButton*, int> answerOf;
    const int set = buttons & 0xF;
    QList<QPushButton*> added;
    auto add = [&](const QString& label, QMessageBox::ButtonRole role, int answer) {
        added << box.addButton(label, role);
        answerOf.insert(added.last(), answer);
    };
    switch (set) {
    case OKCancel:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, OK);
        add(QStringLiteral("Anulare"), QMessageBox::RejectRole, Cancel);
        break;
    case YesNoCancel:
        add(QStringLiteral("&Da"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("&Nu"), QMessageBox::NoRole, No);
        add(QStringLiteral("Anulare"), QMessageBox::RejectRole, Cancel);
        break;
    case YesNo:
        add(QStringLiteral("&Da"), QMessageBox::YesRole, Yes);
        add(QStringLiteral("&Nu"), QMessageBox::NoRole, No);
        break;
    default:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, OK);
        break;
    }
    if ((buttons & DefaultButton2) && added.size() > 1) box.setDefaultButton(added[1]);
    box.exec();
    const int answer = answerOf.value(box.clickedButton(), 0);
    if (answer) return answer;
    return set == YesNo ? No : (set == OKOnly ? OK : Cancel);
}

int ShowModal(QDialog* dialog) {
    auto& s = state();
    if (s.installed) {
        const QString cls = QString::fromLatin1(dialog->metaObject()->className());
        refuseInsideTransaction("Modal window", cls);
        s.modalShown << cls;
        auto it = s.handlers.find(cls);
        if (it == s.handlers.end()) it = s.handlers.find(dialog->objectName());
        if (it == s.handlers.end()) return 0;
        auto handler = it.value();  // the handler may register others
        return handler(dialog);
    }
    return dialog->exec();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

void ShowError(int number, const QString& description, const QString& source) {
    MsgBox(QString::number(number) + QChar(' ') + description + QChar(' ') + source, OKOnly);
}

namespace testing {
seam::Restore install(int fallback) {
    auto& s = state();
    s = TestState{};
    s.installed = true;
    s.fallback = fallback;
    return seam::Restore([] { state() = TestState{}; });
}
void queueAnswer(int answer) { state().answers.append(answer); }
const QList<Shown>& shown() { return state().shown; }
QStringList shownTexts() {
    QStringList out;
    for (const auto& m : state().shown) out << m.text;
    return out;
}
void clearShown() { state().shown.clear(); }
void onModal(const QString& className, std::function<int(QDialog*)> handler) {
    state().handlers.insert(className, std::move(handler));
}
void clearModalHandlers() { state().handlers.clear(); }
void whileShown(std::function<void(const Shown&)> hook) { state().whileShown = std::move(hook); }
QStringList modalShown() { return state().modalShown; }
}  // namespace testing

}  // namespace ui
