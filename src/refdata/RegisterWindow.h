#pragma once
// The list window that the kindergarten and the street registers share: a working set over
// one table, a list of its rows, and add / modify / delete through a modal dialog.
#include "refdata/RefDataLinks.h"

#include <functional>

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class RegisterWindow : public QDialog, public IRegisterCaller {
    Q_OBJECT
public:
    // What tells one register from the other.
    struct Register {
        QString objectName;
        QString caption;
        QString title;
        QString table;
        QString keyColumn;
        QStringList columns;       // shown after the key
        QStringList headers;       // "ID" first
        QList<int> widthsTwips;    // one per header
        QString noSelectionEdit;
        QString noSelectionDelete;
        // Whether other rows use the register's row, given by its key and its name.
        std::function<bool(db::Database&, qint64 key, const QString& name)> inUse;
        QString inUsePrefix;
        QString inUseSuffix;
        QString askPrefix;
    };

    QWidget* picSus;
    QLabel* imgInfo;
    QLabel* lblInfo;
    QTreeWidget* lvwSate;   // column 0 holds the key, hidden
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    void Form_Resize();
    void RereadRec(qint64 key) override;

public slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    RegisterWindow(Register reg, QWidget* parent);
    // Opens the working set and fills the list; called once the derived window exists.
    void Form_Load();
    // Fills the list from the working set and enables modify and delete when it has rows.
    void loadList();
    // Shows the add/edit dialog modally with this window as its caller.
    virtual int ShowEditDialog() = 0;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openWorkingSet();
    bool seek(qint64 key);
    int positionOf(qint64 key) const;  // of the key's line, -1 when none
    QTreeWidgetItem* selectedLine() const;
    void selectLine(int position);

    Register reg_;
};
