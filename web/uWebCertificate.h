#pragma once

// The web pages' TLS certificate: the administrator's own (PEM files named in the settings) or,
// when none is named, a self-signed one made on the first start in the data directory and kept.

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct TWebCredentials {
    QSslCertificate Certificate;
    QSslKey Key;
};

namespace WebCertificate
{
// Where the self-signed pair is kept: <data directory>/web/certificate.pem and key.pem.
QString DefaultCertificatePath();
QString DefaultKeyPath();

// Reads the pair; when neither file exists, makes a self-signed pair there first (a P-256 key, the
// certificate valid for ten years, for `hostName`, localhost and 127.0.0.1), the key readable by
// its owner alone. Raises Exception as Read does.
TWebCredentials LoadOrCreate(const QString& certificatePath, const QString& keyPath, const QString& hostName);

// Reads the pair. Raises Exception with a message for the user when a file cannot be read, does not
// hold a certificate or a private key, or the key is not the certificate's.
TWebCredentials Read(const QString& certificatePath, const QString& keyPath);

// "AB:CD:…": the SHA-256 fingerprint a browser shows, to compare by eye on first connection.
QString Fingerprint(const QSslCertificate& certificate);
} // namespace WebCertificate
