/*
 * Loads the TLS certificate and private key the web pages serve with, and makes a self-signed pair
 * first when neither file exists. LoadOrCreate calls MakeSelfSigned, writes the key and then the
 * certificate through WriteFile, and then reads them back through Read, just as it reads an
 * administrator's own files. Read passes each file through ReadFile, keeps the first certificate,
 * tries the key as EC and then RSA in ReadKey, and checks with OpenSSL that the key belongs to the
 * certificate. OpenSSL objects sit in unique_ptr aliases that free them on every path, including
 * the exceptions that Fail throws.
 */
#include "web/uWebCertificate.h"

#include "foundation/uExceptions.h"
#include "foundation/uOwnerOnly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

using namespace Qt::StringLiterals;

namespace
{

class TWebCertificateTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebCertificate)
};

// Ten 365-day years in seconds, 315,360,000. Leap days are not counted, so the expiry falls a few
// days before the calendar anniversary.
constexpr long TenYears = 10L * 365 * 24 * 3600;

// A deleter that calls the given OpenSSL free function, so each alias below releases its object
// when it leaves scope.
template <typename T, void (*Free)(T*)> struct TFree {
    void operator()(T* value) const { Free(value); }
};
using TKey = std::unique_ptr<EVP_PKEY, TFree<EVP_PKEY, EVP_PKEY_free>>;
using TCertificate = std::unique_ptr<X509, TFree<X509, X509_free>>;
using TBio = std::unique_ptr<BIO, TFree<BIO, BIO_free_all>>;

// Puts the name of the step that failed, as the detail, under one user message. Every step of
// making and writing the pair uses it.
[[noreturn]] void Fail(const QString& what)
{
    throw Exception(
        TWebCertificateTexts::tr("The web pages' certificate could not be made.", "stWEBCERTNOTMADE"), what);
}

// The data pointer belongs to the BIO, so the bytes are copied into the QByteArray while the BIO
// is still alive.
QByteArray BioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

void AddExtension(X509* certificate, int nid, const QByteArray& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are both the certificate itself, because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData());
    if (!extension)
        Fail(u"X509V3_EXT_conf_nid %1"_s.arg(nid));
    // X509_add_ext adds a copy of the extension, so the local one is freed right after.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// PEM texts of a new self-signed certificate and its key.
std::pair<QByteArray, QByteArray> MakeSelfSigned(const QString& hostName)
{
    // The certificate's public key and the PEM key written below both come from this one P-256
    // key.
    const TKey key(EVP_EC_gen("P-256"));
    if (!key)
        Fail(u"EVP_EC_gen"_s);
    const TCertificate certificate(X509_new());
    X509* x509 = certificate.get();
    // The value 2 means X.509 version 3, which the extensions added below require.
    X509_set_version(x509, 2);
    // The serial is the current time in seconds, so pairs made in different seconds get different
    // serials.
    ASN1_INTEGER_set(X509_get_serialNumber(x509), long(QDateTime::currentSecsSinceEpoch()));
    // Valid from an hour ago, so a client whose clock runs a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), TenYears);
    X509_set_pubkey(x509, key.get());
    X509_NAME* name = X509_get_subject_name(x509);
    // The common name is capped at 64 bytes, the X.509 limit for that attribute. The full host
    // name still goes into the alternative names.
    const QByteArray commonName = hostName.toUtf8().left(64);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Horavant"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.constData()), -1, -1, 0);
    // Issuer equals subject: the certificate is self-signed.
    X509_set_issuer_name(x509, name);
    QByteArray alternativeNames = "DNS:localhost,IP:127.0.0.1,IP:::1";
    if (!hostName.isEmpty() && hostName != u"localhost"_s)
        alternativeNames = "DNS:" + hostName.toUtf8() + ',' + alternativeNames;
    AddExtension(x509, NID_subject_alt_name, alternativeNames);
    // Marks it as an end certificate, which cannot act as an authority that signs others.
    AddExtension(x509, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(x509, NID_ext_key_usage, "serverAuth");
    // Signing comes last, because any field or extension changed afterwards would not be covered
    // by the signature.
    if (X509_sign(x509, key.get(), EVP_sha256()) <= 0)
        Fail(u"X509_sign"_s);

    const TBio certificatePem(BIO_new(BIO_s_mem()));
    const TBio keyPem(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_X509(certificatePem.get(), x509) ||
        !PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr))
        Fail(u"PEM_write_bio"_s);
    return {BioBytes(certificatePem.get()), BioBytes(keyPem.get())};
}

void WriteFile(const QString& path, const QByteArray& bytes, bool secret)
{
    // The folder is its owner's alone before the key is in it.
    if (!OwnerOnly::ProtectFolder(QFileInfo(path).absolutePath()))
        Fail(u"%1: the folder cannot be made private"_s.arg(path));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file or no file, never half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Fail(u"%1: %2"_s.arg(path, file.errorString()));
    // Only the key file itself is narrowed to its owner; the certificate is public.
    if (secret && !OwnerOnly::ProtectFile(path))
        Fail(u"%1: the key cannot be made private"_s.arg(path));
}

// PEM files are a few kilobytes; a larger one, a folder or a device is no certificate or key.
constexpr qint64 LargestPem = 1024 * 1024;

// Reads one byte past the limit, so a file over LargestPem is told apart from one of exactly that
// size. Each problem becomes one user message naming the path, with the reason as detail.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    QString problem;
    if (!QFileInfo(path).isFile())
        problem = u"not a file"_s;
    else if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (bytes = file.read(LargestPem + 1); bytes.size() > LargestPem)
        problem = u"larger than %1 bytes"_s.arg(LargestPem);
    if (!problem.isEmpty())
        throw Exception(TWebCertificateTexts::tr("The web pages' certificate or key %1 could not be read.",
                                                 "stWEBCERTNOTREAD")
                            .arg(path),
                        problem);
    return bytes;
}

QSslKey ReadKey(const QString& path, const QByteArray& pem)
{
    // Qt needs the algorithm named. EC comes first because MakeSelfSigned writes EC keys; RSA
    // covers an administrator's own key.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        const QSslKey key(pem, algorithm);
        if (!key.isNull())
            return key;
    }
    throw Exception(
        TWebCertificateTexts::tr("The file %1 holds no private key the web pages can use.", "stWEBNOKEY")
            .arg(path));
}

// A key that is not the certificate's own lets the server start and fails every connection.
bool KeyFitsCertificate(const QSslCertificate& certificate, const QByteArray& keyPem)
{
    const QByteArray certificatePem = certificate.toPem();
    const TBio certificateBio(BIO_new_mem_buf(certificatePem.constData(), int(certificatePem.size())));
    const TBio keyBio(BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())));
    // The PEM texts are parsed again with OpenSSL to compare them. A file that fails to parse
    // gives false, just as a mismatch does.
    const TCertificate x509(PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr));
    // An empty pass phrase: never a prompt on the terminal.
    const TKey key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, const_cast<char*>("")));
    return x509 && key && X509_check_private_key(x509.get(), key.get()) == 1;
}

} // namespace

namespace WebCertificate
{

QString DefaultCertificatePath()
{
    // Lies under the application's writable data location, so it follows the organization and
    // application names of the running application.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/web/certificate.pem"_s;
}

QString DefaultKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/web/key.pem"_s;
}

TWebCredentials LoadOrCreate(const QString& certificatePath, const QString& keyPath, const QString& hostName)
{
    // A pair is made only when both files are missing. If just one exists, nothing is made and
    // Read reports the missing one, so an existing file is never overwritten.
    if (!QFileInfo::exists(certificatePath) && !QFileInfo::exists(keyPath)) {
        const auto [certificate, key] = MakeSelfSigned(hostName);
        // The key is written first, so its WriteFile has made the folder private before the secret
        // is on disk.
        WriteFile(keyPath, key, true);
        WriteFile(certificatePath, certificate, false);
    }
    return Read(certificatePath, keyPath);
}

TWebCredentials Read(const QString& certificatePath, const QString& keyPath)
{
    TWebCredentials credentials;
    // Only the first certificate in the file is kept; any others after it are dropped.
    const QList<QSslCertificate> chain = QSslCertificate::fromData(ReadFile(certificatePath), QSsl::Pem);
    if (chain.isEmpty())
        throw Exception(TWebCertificateTexts::tr("The file %1 holds no certificate.", "stWEBNOCERT")
                            .arg(certificatePath));
    credentials.Certificate = chain.constFirst();
    // The key file is read once, and the same bytes feed both Qt's key and the OpenSSL match
    // check.
    const QByteArray keyPem = ReadFile(keyPath);
    credentials.Key = ReadKey(keyPath, keyPem);
    if (!KeyFitsCertificate(credentials.Certificate, keyPem))
        throw Exception(TWebCertificateTexts::tr("The key %1 does not belong to the certificate %2.",
                                                 "stWEBKEYNOTCERTS")
                            .arg(keyPath, certificatePath));
    return credentials;
}

QString Fingerprint(const QSslCertificate& certificate)
{
    // SHA-256 gives 32 bytes, so the result is 32 upper-case hex pairs joined by colons.
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

} // namespace WebCertificate
