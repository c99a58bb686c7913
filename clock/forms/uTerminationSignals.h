#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the computer shutting down, a service manager) and SIGINT (Ctrl+C at a terminal) as a
// Qt signal on the event loop, so the program can end in order instead of being cut off. While an
// object of this class exists it owns the handling of both signals; one at a time.
class TTerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    // The default handling comes back.
    ~TTerminationSignals() override;

    // True once a signal has arrived (even one the event loop has not delivered yet).
    bool HasReceived() const;

signals:
    void Received(int signal);

private:
    void Deliver();

    QSocketNotifier* m_notifier = nullptr;
};
