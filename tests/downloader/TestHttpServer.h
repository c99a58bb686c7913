#pragma once

// A small HTTP server on loopback, in a thread of its own, for the downloader's tests. Paths:
//   /files/<name>          200 with the content given to Serve()
//   /missing/<name>        404
//   /stall/<name>          200, announces 100,000 bytes, sends 1,000 and then nothing
//   /slow/<name>           200, 1 MB in 4 KB pieces every 20 ms
//   /endless/<name>        200 with no length, 64 KB every 5 ms until the client goes away
//   /drip/<name>           200, announces 1,000 bytes, sends 2 every 200 ms
// It also answers as a proxy (request lines with the whole address) and records each request line.

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

class TTestHttpServer final : public QThread
{
public:
    TTestHttpServer();
    ~TTestHttpServer() override;

    quint16 Port() const { return m_port; }
    QString Url(const QString& path) const;
    void Serve(const QString& name, const QByteArray& content);
    QStringList RequestLines() const;

protected:
    void run() override;

private:
    friend class TConnection;
    QByteArray Content(const QString& name) const;
    void Record(const QString& line);

    mutable QMutex m_lock;
    QMap<QString, QByteArray> m_files;
    QStringList m_requestLines;
    quint16 m_port = 0;
    QMutex m_started;
};
