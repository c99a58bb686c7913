#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <mutex>
#include <thread>

// libfprint's two virtual readers, their sockets in a directory of the test's own: virtual_image
// receives greyscale images and runs libfprint's own minutiae detection and matching;
// virtual_device is a match-on-chip reader driven by text commands ("SCAN alice", "RETRY 1"), and
// virtual_device_storage the same with prints kept on the reader, which can identify.
// Create it before the first TFprintReader: libfprint reads the socket names when it enumerates.
class TVirtualFprint final {
public:
    TVirtualFprint();
    ~TVirtualFprint();

    // Where the readers' sockets are made when a reader opens.
    QString Directory() const { return m_dir.path(); }

    // A finger of prints/ ("whorl", "arch", "loop-right", "tented_arch") as the image reader
    // receives it; a shift moves the finger on the glass, giving another impression of it.
    static QByteArray Impression(const QString& finger, QPoint shift = {});
    // A retry reason (FpDeviceRetry) in the image reader's message form.
    static QByteArray Retry(int reason);

    // Images the image reader receives one by one, each when the reader waits for a finger; call
    // FeedNext() from TFprintReader::SetFingerNeeded. A new connection follows every Open().
    void Queue(const QList<QByteArray>& messages);
    void FeedNext();
    void Disconnect();
    int Queued() const;

    // One command to the match-on-chip reader. It reads commands only while an operation runs, so
    // they are sent from a thread of their own, in order, while the test runs the operation; the
    // thread is joined when the returned object goes.
    // `driver`: virtual_device or virtual_device_storage.
    std::jthread SendCommands(const QStringList& commands, const QString& driver = QStringLiteral("virtual_device")) const;
    bool Command(const QString& command, const QString& driver = QStringLiteral("virtual_device")) const;

private:
    QTemporaryDir m_dir;
    QString m_imageSocket;
    QString m_deviceSocket;
    QString m_storageSocket;
    mutable std::mutex m_lock;
    QList<QByteArray> m_queue;
    int m_imageConnection = -1;
};
