/*
 * Drives libfprint's virtual readers over Unix sockets in a temporary directory, whose paths the
 * constructor exports as environment variables. Impression and Retry build image-reader messages:
 * an 8-byte header of two native 32-bit ints, then rows of pixels for an image. Those messages
 * wait in a mutex-guarded queue, and FeedNext writes one at a time over a connection that stays
 * open until Disconnect. Each text command gets a connection of its own and waits until the reader
 * closes it. SendCommands sends a list of them in order on a jthread.
 */
#include "tests/fingerprint/VirtualFprint.h"

#include <QImage>
#include <QPainter>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Returns a connected stream socket, or -1 when connecting fails, closing the socket first.
int Connect(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The reader accepts only while an operation runs: a connection waits that long at most.
    const timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // Copying stops one byte short of sun_path, so the zeroed last byte always ends the path; a
    // longer path is cut.
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Loops because write may take fewer bytes than asked. A zero or negative return, including the
// 5-second send time-out, gives false, and part of the data may already be sent.
bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Both values are written in host byte order: width and height for an image, or -1 and a reason
// for a retry.
QByteArray Header(qint32 first, qint32 second)
{
    QByteArray header(8, '\0');
    std::memcpy(header.data(), &first, 4);
    std::memcpy(header.data() + 4, &second, 4);
    return header;
}

} // namespace

// The variables are set here, before any reader enumeration reads them, and the paths stay valid
// as long as m_dir exists.
TVirtualFprint::TVirtualFprint()
    : m_imageSocket(m_dir.filePath(QStringLiteral("image.socket"))),
      m_deviceSocket(m_dir.filePath(QStringLiteral("device.socket"))),
      m_storageSocket(m_dir.filePath(QStringLiteral("storage.socket")))
{
    qputenv("FP_VIRTUAL_IMAGE", m_imageSocket.toLocal8Bit());
    qputenv("FP_VIRTUAL_DEVICE", m_deviceSocket.toLocal8Bit());
    qputenv("FP_VIRTUAL_DEVICE_STORAGE", m_storageSocket.toLocal8Bit());
}

// The open image connection is closed; the socket files are removed along with m_dir.
TVirtualFprint::~TVirtualFprint()
{
    Disconnect();
}

QByteArray TVirtualFprint::Impression(const QString& finger, QPoint shift)
{
    // The prints are masks: the alpha channel is the greyscale image. Rows are padded to four
    // bytes with white, as libfprint's own tests do.
    const QImage mask = QImage(QStringLiteral(HORAVANT_PRINTS_DIR "/%1.png").arg(finger)).convertToFormat(QImage::Format_Alpha8);
    // A finger with no readable image file gives an empty message.
    if (mask.isNull())
        return {};
    // Both sides are rounded up to a multiple of four, and the added area stays white: a 250×301
    // mask gives a 252×304 image.
    const int width = (mask.width() + 3) / 4 * 4;
    const int height = (mask.height() + 3) / 4 * 4;
    QImage image(width, height, QImage::Format_Alpha8);
    image.fill(Qt::white);
    for (int y = 0; y < mask.height(); ++y) {
        // Each pixel moves by the shift. Rows and columns that land outside the padded image are
        // dropped, and the area they leave stays white.
        const int target = y + shift.y();
        if (target < 0 || target >= height)
            continue;
        const uchar* from = mask.constScanLine(y);
        uchar* to = image.scanLine(target);
        for (int x = 0; x < mask.width(); ++x) {
            if (x + shift.x() >= 0 && x + shift.x() < width)
                to[x + shift.x()] = from[x];
        }
    }
    // The header carries the padded size. Rows are then appended one by one, exactly width bytes
    // each, rather than copying QImage's buffer whole.
    QByteArray message = Header(width, height);
    for (int y = 0; y < height; ++y)
        message.append(reinterpret_cast<const char*>(image.constScanLine(y)), width);
    return message;
}

QByteArray TVirtualFprint::Retry(int reason)
{
    // A width of -1 is what tells this message apart from an image.
    return Header(-1, reason);
}

void TVirtualFprint::Queue(const QList<QByteArray>& messages)
{
    std::lock_guard lock(m_lock);
    m_queue += messages;
}

int TVirtualFprint::Queued() const
{
    std::lock_guard lock(m_lock);
    return int(m_queue.size());
}

void TVirtualFprint::FeedNext()
{
    std::lock_guard lock(m_lock);
    if (m_queue.isEmpty())
        return;
    // The connection is made on the first feed after a Disconnect and reused for later messages.
    // If connecting fails, the message stays queued for the next call.
    if (m_imageConnection < 0)
        m_imageConnection = Connect(m_imageSocket);
    if (m_imageConnection >= 0)
        WriteAll(m_imageConnection, m_queue.takeFirst());
}

// Resetting to -1 under the lock makes the next FeedNext connect afresh, as each new reader Open
// needs.
void TVirtualFprint::Disconnect()
{
    std::lock_guard lock(m_lock);
    if (m_imageConnection >= 0)
        ::close(std::exchange(m_imageConnection, -1));
}

bool TVirtualFprint::Command(const QString& command, const QString& driver) const
{
    // Any driver name other than virtual_device_storage goes to the device socket.
    const int fd = Connect(driver == QLatin1String("virtual_device_storage") ? m_storageSocket : m_deviceSocket);
    if (fd < 0)
        return false;
    const bool sent = WriteAll(fd, command.toUtf8());
    // The reader closes the connection once it has read the command; a command sent before that
    // would replace this one.
    char ignored;
    // Reading until end of file, an error or the receive time-out keeps the next command from
    // arriving before the reader has taken this one.
    while (sent && ::read(fd, &ignored, 1) > 0) {
    }
    ::close(fd);
    return sent;
}

std::jthread TVirtualFprint::SendCommands(const QStringList& commands, const QString& driver) const
{
    // The lambda captures this, so the TVirtualFprint must outlive the returned thread. The result
    // of each command is ignored.
    return std::jthread([this, commands, driver] {
        for (const QString& command : commands)
            Command(command, driver);
    });
}
