#pragma once
// The account-set options window ("账套选项"): six pages over the option store
// of the current account set. Anyone allowed to open it may look; only the
// system administrator can press OK. The page shown last and the backup
// folder are per-machine settings in the ini file ([SysOptions]).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TSysOptionsForm : public QDialog {
    Q_OBJECT
public:
    enum Page { pgAccSet = 0, pgCorp, pgBill, pgBackup, pgReport, pgNames, PageCount };

    explicit TSysOptionsForm(QWidget* parent = nullptr);

    // Page "账套"
    QLineEdit* EditAccCode;
    QLineEdit* EditAccName;
    QSpinBox* SpinStartYear;
    QSpinBox* SpinStartMonth;
    // Page "企业信息", in the order of Opt::CorpFields
    QLineEdit* EditCorp[13];
    // Page "单据"
    QRadioButton* rbSameMakeAudi0;
    QRadioButton* rbSameMakeAudi1;
    QCheckBox* chkAudiAsSave;
    QRadioButton* rbSameMakeVoid0;
    QRadioButton* rbSameMakeVoid1;
    QCheckBox* chkItemDefBrief;
    QCheckBox* chkBillCodeByDate;
    QCheckBox* chkAntiAudiQuery;
    QSpinBox* SpinRInvoDueDay;
    QSpinBox* SpinPInvoDueDay;
    // Page "备份"
    QLineEdit* EditLastBackup;
    QRadioButton* rbBackup[3];
    QSpinBox* SpinBackupDays;
    QLineEdit* EditBackupDir;
    QPushButton* btnChangeDir;
    // Page "报表"
    QCheckBox* chkAutoSaveRptSet;
    // Page "名称定义", in the order of Opt::UDNameFields
    QLineEdit* EditUDDefault[6];
    QLineEdit* EditUDName[6];

    QTabWidget* PageControl;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void btnOKClick();
    void btnChangeDirClick();

protected:
    // Every way of closing remembers the page shown.
    void done(int result) override;

private:
    QWidget* buildAccSetPage();
    QWidget* buildCorpPage();
    QWidget* buildBillPage();
    QWidget* buildBackupPage();
    QWidget* buildReportPage();
    QWidget* buildNamesPage();
    void loadValues();
    void updateEnabled();
    void showPage(Page page, QWidget* focus);
};
