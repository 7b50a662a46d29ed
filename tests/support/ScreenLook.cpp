/*
 * Checks the labels of a window that are visible, non-empty, unwrapped and outside `skip` for a
 * width at least their size hint, then can save a picture of the window.
 */
#include "ScreenLook.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

void LookAt(QWidget* w, const QString& name, const QWidget* skip)
{
    // Pending layout events run first, so the widths are current.
    QCoreApplication::processEvents();
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->isVisibleTo(w) && !l->text().isEmpty() && !l->wordWrap() && !(skip && skip->isAncestorOf(l))) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << name.toStdString() << ": " << l->text().toStdString();
        }
    }
    if (qEnvironmentVariableIsSet("TARN_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("TARN_SHOT_DIR") + "/" + name + ".png");
}
