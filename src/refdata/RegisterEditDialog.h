#pragma once
// The edit dialog of a small register (kindergartens, streets): a name with its other texts
// below it, OK and Renunt. It adds a row, or changes the one the caller's working set is
// positioned on; the caller learns through ESTE_OK whether a row was written.
#include "refdata/Registru.h"

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct IRegisterCaller;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

class RegisterEditDialog : public QDialog {
    Q_OBJECT
public:
    IRegisterCaller* f;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    // The register's table, its key and the text columns the fields show, the name first.
    using Table = RegistruTabel;
    // Makes one caption and one field per column; `finish` lays them out.
    RegisterEditDialog(IRegisterCaller* caller, QWidget* parent, const QString& objectName, Table table);
    // Places the name's caption and field, then `rows` (the other fields), then the buttons;
    // loads the dialog and fixes its size.
    void finish(QLayout* rows);

    QLabel* label(int i) const { return labels_[i]; }
    QLineEdit* field(int i) const { return fields_[i]; }

    // The texts of the mode read from the caller, and the row's texts when it edits one.
    virtual void Form_Load() = 0;
    // Reads the mode; when editing, the edited row's key and texts (all read before any is shown).
    void loadRow(const QString& addTitle, const QString& editTitle);
    // True, or false after `message` with the focus on `field`.
    bool refuse(const QString& message, QLineEdit* field);
    // Another row of the register already has `name` (case-blind, Romanian letters too).
    bool nameTaken(const QString& name) const;
    virtual bool validate() = 0;
    // A new row's key may be refused before anything is written: the message saying why, else
    // empty. Shown once the write has ended, never under its lock.
    virtual QString keyRefusal(qint64 /*key*/) const { return {}; }

private:
    // Writes the fields through the caller's working set; false when refused before writing.
    bool writeRow();

    Table table_;
    QVector<QLabel*> labels_;
    QVector<QLineEdit*> fields_;
    uint8_t mode_ = 0;
    qint64 editedKey_ = 0;
};
