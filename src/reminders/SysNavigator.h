#pragma once
// "操作导航" in the second style ("导航风格二"): one picture of the business
// flow whose pictures open the bills and lists, beside two columns of links
// to the everyday functions and the main reports.
#include <QWidget>

class QLabel;
class TNavFlowArea;

class TSysNavigatorForm : public QWidget {
    Q_OBJECT
public:
    explicit TSysNavigatorForm(QWidget* parent = nullptr);

    TNavFlowArea* ImageFlow = nullptr;
    QLabel* LabelFunc = nullptr; // "常 用 功 能"
    QLabel* LabelRpt = nullptr; // "报 表 中 心"

protected:
    void paintEvent(QPaintEvent* e) override;
};
