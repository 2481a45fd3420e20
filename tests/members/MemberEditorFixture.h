#pragma once
// The member editor's tests: a fresh environment in April 2016 with school year 2 active, the
// request editor's side the editor opens from, and the CNP box typed into as the clerk does.
#include "TestEnv.h"

#include "core/Settings.h"
#include "members/frmAddMembru.h"
#include "request/CerereEditata.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace memberfixture {

inline void sql(const char* script) { BazaDate->execScript(QString::fromUtf8(script)); }

// A fresh environment on the working month April 2016, school year 2 active.
inline std::unique_ptr<TestEnv> start() {
    auto env = std::make_unique<TestEnv>();
    InitNumeLuni();
    LunaSetata = 4;
    AnSetat = 2016;
    AnScolarIDActiv = 2;
    return env;
}

// The request's members cleared before the environment goes.
inline void finish(std::unique_ptr<TestEnv>& env) {
    Definitii.Goleste();
    env.reset();
}

// The request editor's side: its member list and what the member editor reads from it.
struct Cerere {
    QTreeWidget lvw;
    uint8_t adaug = 1;
    uint8_t elemMat = 0;
    bool esteOk = false;

    Cerere() { lvw.setColumnCount(13); }
    // A member of the request, in the state and in the list together.
    void membru(const MembruRecord& m) {
        Definitii.MatriceMembrii.append(m);
        auto* it = new QTreeWidgetItem(&lvw);
        it->setText(0, QString::number(m.MembruID));
        it->setText(3, m.CNP);
    }
    void membru(int32_t id, const QString& cod) {
        MembruRecord m;
        m.MembruID = id;
        m.CNP = cod;
        m.Nume = QStringLiteral("M%1").arg(id);
        membru(m);
    }
    void membru(int32_t id, const QString& nume, const QString& prenume, const QString& cod, uint8_t rudenie) {
        MembruRecord m;
        m.MembruID = id;
        m.Nume = nume;
        m.Prenume = prenume;
        m.CNP = cod;
        m.RudenieID = rudenie;
        Definitii.MatriceMembrii.append(m);
        auto* it = new QTreeWidgetItem(&lvw);
        it->setText(0, QString::number(id));
        it->setText(1, nume);
        it->setText(2, prenume);
        it->setText(3, cod);
    }
    std::unique_ptr<frmAddMembru> deschide(uint8_t mode, uint8_t elem = 0) {
        adaug = mode;
        elemMat = elem;
        auto w = std::make_unique<frmAddMembru>(MembruCaller{adaug, elemMat, esteOk, &lvw});
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
        return w;
    }
};

// Types a code into the CNP box over what it held and leaves the box as the clerk does.
inline void introduceCnp(frmAddMembru* w, const QString& text) {
    w->cboCNP->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    w->cboCNP->lineEdit()->clear();
    QTest::keyClicks(w->cboCNP, text);
    QTest::keyClick(w->cboCNP, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

}  // namespace memberfixture
