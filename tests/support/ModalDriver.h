#pragma once
// Drives dialogs shown with exec(): each modal dialog that appears gets the next
// queued handler, run once the dialog's own event loop turns, so a test can set
// its widgets and press its buttons. A dialog with no handler left is rejected
// and noted in `unexpected`, so a test never hangs on a forgotten dialog.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalDriver : public QObject {
public:
    using Handler = std::function<void(QDialog*)>;

    ModalDriver() { qApp->installEventFilter(this); }
    ~ModalDriver() override { qApp->removeEventFilter(this); }

    ModalDriver& then(Handler h)
    {
        m_queue << std::move(h);
        return *this;
    }
    int pending() const { return int(m_queue.size()); }

    QStringList shown; // object names of the modal dialogs, in the order shown
    QStringList unexpected; // dialogs that found no handler

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto* d = qobject_cast<QDialog*>(o);
        if (!d || d->windowModality() == Qt::NonModal)
            return false;
        shown << d->objectName();
        Handler h = m_queue.isEmpty() ? Handler() : m_queue.takeFirst();
        QPointer<QDialog> dialog(d);
        QTimer::singleShot(0, d, [this, dialog, h] {
            if (!dialog)
                return;
            if (h) {
                h(dialog);
            } else {
                unexpected << dialog->objectName();
                dialog->reject();
            }
        });
        return false;
    }

private:
    QList<Handler> m_queue;
};
