#include "foundation/uLog.h"

#include "foundation/uOwnerOnly.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace Log {

namespace {

QMutex g_mutex;
qint64 g_maxBytes = 1024 * 1024;
int g_keep = 3;
QtMessageHandler g_previousHandler = nullptr;

QString RotatedPath(const QString& path, int index) { return path + u'.' + QString::number(index); }

// The oldest goes; each of the others moves one up; the current file becomes .1.
void Rotate(const QString& path)
{
    QFile::remove(RotatedPath(path, g_keep));
    for (int index = g_keep - 1; index >= 1; --index)
        QFile::rename(RotatedPath(path, index), RotatedPath(path, index + 1));
    if (g_keep > 0)
        QFile::rename(path, RotatedPath(path, 1));
    else
        QFile::remove(path);
}

// Every entry starts a line of its own and nothing else does: line breaks and other control
// characters inside a logged value (an address another station stored, a name from an import) are
// written as escapes, so no value can pass itself off as an entry of its own.
QString Escaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            escaped += u"\\n"_s;
        else if (code == u'\r')
            escaped += u"\\r"_s;
        else if (code == u'\t')
            escaped += u"\\t"_s;
        else if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029)
            escaped += u"\\u"_s + QString::number(code, 16).rightJustified(4, u'0');
        else
            escaped += c;
    }
    return escaped;
}

QByteArray Entry(const char* severity, const QString& message, const QString& details)
{
    QString text = u"%1 [%2] %3\n"_s.arg(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s),
                                         QLatin1String(severity), Escaped(message.trimmed()));
    // Details keep their lines, each indented below its entry.
    if (!details.trimmed().isEmpty()) {
        for (const QString& line : details.trimmed().replace(u"\r\n"_s, u"\n"_s).split(u'\n'))
            text += u"    "_s + Escaped(line) + u'\n';
    }
    return text.toUtf8();
}

// Writes under the lock. A log that cannot be written must never stop the program: the entry is
// then lost, as are entries when the disk is full.
void Write(const char* severity, const QString& message, const QString& details)
{
    const QByteArray entry = Entry(severity, message, details);
    const QMutexLocker lock(&g_mutex);
    const QString path = FilePath();
    QFile file(path);
    if (file.exists() && file.size() + entry.size() > g_maxBytes && file.size() > 0)
        Rotate(path);
    // The log names employees and databases: its owner alone reads it.
    const bool created = !file.exists();
    if (created)
        OwnerOnly::ProtectFolder(Directory());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (created)
            OwnerOnly::ProtectFile(path);
        file.write(entry);
    }
}

const char* SeverityOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug output is for developers at a terminal, not for the station's log.
    if (type != QtDebugMsg) {
        QString where;
        if (context.category && qstrcmp(context.category, "default") != 0)
            where = QString::fromLatin1(context.category);
        Write(SeverityOf(type), message, where);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace

QString Directory()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/Ostrelo/KronvikClock2"_s;
}

QString FilePath() { return Directory() + u"/KronvikClock2.log"_s; }

void InstallMessageHandler()
{
    const QtMessageHandler previous = qInstallMessageHandler(MessageHandler);
    if (previous != MessageHandler)
        g_previousHandler = previous;
}

void Error(const QString& message, const QString& details) { Write("error", message, details); }

void Warning(const QString& message, const QString& details) { Write("warning", message, details); }

void Info(const QString& message) { Write("info", message, {}); }

void SetRotation(qint64 bytes, int keep)
{
    const QMutexLocker lock(&g_mutex);
    g_maxBytes = bytes;
    g_keep = keep;
}

} // namespace Log
