#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

// Answers the modal windows a form opens while a test drives it: each window that appears takes
// the next queued answer; a message without one is answered with its second button (No, Cancel)
// and any other dialog is rejected. The texts of the messages are kept for checking.
class TModalAnswers final : public QObject
{
public:
    using TAnswer = std::function<void(QWidget* modal)>;

    TModalAnswers();

    void Queue(TAnswer answer) { m_answers.push_back(std::move(answer)); }
    // The first button of a message (Yes, Ok), with its check box ticked first when `tick`.
    void QueueYes(bool tick = false);
    void QueueNo();

    const QStringList& Texts() const { return m_texts; }
    QString LastText() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    void Clear() { m_texts.clear(); m_answers.clear(); }
    int Pending() const { return int(m_answers.size()); }

private:
    void AnswerShown();

    QTimer m_poll;
    QPointer<QWidget> m_answered;
    std::deque<TAnswer> m_answers;
    QStringList m_texts;
};
