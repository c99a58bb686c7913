/*
 * Polls every 10 ms for the active modal widget and answers each newly shown one once. QueueYes
 * and QueueNo push answers that handle both a QMessageBox and the project's own dialogs with btnOk
 * and btnCancel buttons. AnswerShown records message texts, then pops the next queued answer or
 * picks a default. The answer runs on a zero-delay timer owned by the modal, so it runs inside the
 * dialog's own event loop rather than in the poll slot.
 */
#include "tests/admin_forms/ModalAnswers.h"

#include "foundation/forms/fMyMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

TModalAnswers::TModalAnswers()
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &TModalAnswers::AnswerShown);
    m_poll.start();
}

void TModalAnswers::QueueYes(bool tick)
{
    Queue([tick](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Yes when the box shows one, otherwise Ok.
            box->button(box->buttons().contains(box->button(QMessageBox::Yes)) ? QMessageBox::Yes : QMessageBox::Ok)
                ->click();
            return;
        }
        if (tick)
            modal->findChild<QCheckBox*>()->setChecked(true);
        // A lone Ok stands in Cancel's place.
        auto* ok = modal->findChild<QPushButton*>(u"btnOk"_s);
        (ok->isVisible() ? ok : modal->findChild<QPushButton*>(u"btnCancel"_s))->click();
    });
}

void TModalAnswers::QueueNo()
{
    Queue([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->reject();
            return;
        }
        if (auto* cancel = modal->findChild<QPushButton*>(u"btnCancel"_s))
            cancel->click();
        else
            static_cast<QDialog*>(modal)->reject();
    });
}

void TModalAnswers::AnswerShown()
{
    QWidget* modal = QApplication::activeModalWidget();
    // m_answered holds the last window answered, so a dialog still shown at the next 10 ms tick is
    // not answered twice; being a QPointer, it turns null once that window is destroyed.
    if (!modal || !modal->isVisible() || modal == m_answered)
        return;
    m_answered = modal;
    TAnswer answer;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        m_texts << box->text();
    } else if (qobject_cast<TfrmMyMessageDlg*>(modal)) {
        m_texts << modal->findChild<QLabel*>(u"lblMessage"_s)->text();
    } else if (m_answers.empty()) {
        return; // a form the test drives itself
    }
    if (!m_answers.empty()) {
        answer = std::move(m_answers.front());
        m_answers.pop_front();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answer = [](QWidget* w) { static_cast<QMessageBox*>(w)->reject(); };
        // A message with a single button has no refusal to choose, so it is accepted instead of
        // rejected.
        if (box->buttons().size() == 1)
            answer = [](QWidget* w) { static_cast<QMessageBox*>(w)->accept(); };
    } else {
        answer = [](QWidget* w) {
            auto* cancel = w->findChild<QPushButton*>(u"btnCancel"_s);
            if (cancel && cancel->isVisible())
                cancel->click();
            else
                w->findChild<QPushButton*>(u"btnOk"_s)->click();
        };
    }
    // With the modal as the timer's context, the answer is dropped if the window is destroyed
    // before the zero-delay timer fires.
    QTimer::singleShot(0, modal, [modal, answer = std::move(answer)] { answer(modal); });
}
