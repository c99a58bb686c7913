#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One station per computer user: the first copy of the program listens on a local socket; a
// second copy finds it there, asks it to come to the front and ends instead of starting a second
// station on the same database and reader.
class TSingleInstance final : public QObject
{
    Q_OBJECT

public:
    // `key` names the socket; the program's own is one per user and settings folder.
    explicit TSingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another copy is running and has been asked to come to the front.
    bool ActivateRunningInstance() const;
    // Becomes the running copy. A socket left behind by a copy that crashed is taken over.
    bool Listen();

    static QString DefaultKey();

signals:
    // A second copy was started: the station should come to the front.
    void ActivationRequested();

private:
    QString m_key;
    QLocalServer* m_server = nullptr;
};
