#pragma once
// "新建账套": a new account set made from the template backup VexaFundTemp.mdk,
// with its company details, the administrator's password and its start month.
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QSpinBox;

class TSysNewAccSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysNewAccSetForm(QWidget* parent = nullptr);
    QString statusText() const;

public slots:
    void onCreate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit(const char* name, int maxLength, bool password = false);
    bool createDatabase(const QString& code);
    bool initialise(const QString& code);

    QHash<QString, QLineEdit*> m_edits; // by object name
    QHash<QObject*, QString> m_hints;
    QSpinBox* m_year;
    QSpinBox* m_month;
    QLabel* m_status;
};
