#pragma once
// "选择账套": brings into the catalogue an account-set database that exists on
// the server but is not listed (a catalogue rebuilt, a database copied in, or
// an account set in the recycle bin).
#include <QDialog>

class QTableWidget;

class TPubSeleFundDBForm : public QDialog {
    Q_OBJECT
public:
    explicit TPubSeleFundDBForm(QWidget* parent = nullptr);
    // The codes offered, in order.
    QStringList codes() const;
    bool selectCode(const QString& code);

public slots:
    void onOK();

private:
    QTableWidget* m_list;
};
