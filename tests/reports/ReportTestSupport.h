#pragma once
// What the report suites share: a bill window standing in for the real ones,
// to see which bill a report opens, and the text of an exported PDF.
#include <QList>
#include <QString>
#include <QWidget>

#include "PrintProbe.h"
#include "WindowRegistry.h"

class RecordingBill : public QWidget, public IBillChild {
public:
    void NewBill() override { }
    bool ConfirmLeaveBill() override { return true; }
    void LoadBill(int keyID) override { loaded << keyID; }
    static inline QList<int> loaded;
};

// Every page of an exported PDF, its words joined by spaces.
inline QString PdfText(const QString& file)
{
    const PdfContent pdf = ReadPdfWords(file);
    QString text;
    for (int p = 0; p < pdf.pages.size(); ++p)
        text += pdf.text(p) + QLatin1Char(' ');
    return text;
}
