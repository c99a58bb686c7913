#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One station per computer user: the first copy of the program listens on a local socket; a
// second copy finds it there, asks it to come to the front and ends instead of starting a second
// station on the same database and reader. The socket lives in the user's private runtime folder,
// and a copy steps aside only for a station of the same user that answers as one: whatever else
// listens at the name cannot keep the station from starting.
class TSingleInstance final : public QObject
{
    Q_OBJECT

public:
    // `key` names the socket (a full path, or a name Qt places in the temporary folder); the
    // program's own is one per user and settings folder.
    explicit TSingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class TAnswer {
        Nobody,         // no station runs: this copy becomes it
        RunningStation, // a station of this user acknowledged and comes to the front (or runs this
                        // same program and is too busy to answer)
        Stranger,       // something else listens at the name (logged): this copy starts anyway
    };
    // Asks a copy running at the key to come to the front.
    TAnswer ActivateRunningInstance() const;
    // Becomes the running copy. A socket left behind by a copy that crashed, or held by something
    // that is not a station, is taken over.
    bool Listen();

    static QString DefaultKey();

signals:
    // A second copy was started: the station should come to the front.
    void ActivationRequested();

private:
    QString m_key;
    QLocalServer* m_server = nullptr;
};
