/*
 * Turns the station's web settings into a TWebConfig and answers run-time questions for the
 * listener: whether a peer may connect, and which URL to show to a browser or a phone. From checks
 * the address, the port, the networks and the certificate paths in that order, and throws
 * Exception with a user message at the first bad one. PhoneUrl builds on Allows and Url, picking
 * one of the computer's own addresses when the listener covers every interface.
 */
#include "web/uWebConfig.h"

#include "foundation/uAppRegistry.h"
#include "foundation/uExceptions.h"
#include "web/uWebCertificate.h"

#include <QCoreApplication>
#include <QHostInfo>

#include <tuple>

using namespace Qt::StringLiterals;

namespace
{

class TWebConfigTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebConfig)
};

} // namespace

QList<QPair<QHostAddress, int>> TWebConfig::ParseNetworks(const QString& text)
{
    QList<QPair<QHostAddress, int>> networks;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString entry = item.trimmed();
        if (entry.isEmpty())
            continue;
        QPair<QHostAddress, int> network = QHostAddress::parseSubnet(entry);
        // A text that fails to parse gives a null address. The whole setting is refused at the
        // first bad entry, not just that entry.
        if (network.first.isNull())
            throw Exception(
                TWebConfigTexts::tr("\"%1\" is not a network (such as 192.168.1.0/24) for the web pages.",
                                    "stWEBBADNETWORK")
                    .arg(entry));
        networks << network;
    }
    return networks;
}

QHostAddress TWebConfig::ParseAddress(const QString& text)
{
    // Only surrounding spaces are removed. A host name is not an address here, so it gives a null
    // address and throws.
    const QHostAddress address(text.trimmed());
    if (address.isNull())
        throw Exception(
            TWebConfigTexts::tr("\"%1\" is not an address the web pages can listen on.", "stWEBBADADDRESS")
                .arg(text));
    return address;
}

QPair<QString, QString> TWebConfig::CredentialPaths(const QString& certificate, const QString& key)
{
    const QString certificatePath = certificate.trimmed();
    const QString keyPath = key.trimmed();
    if (certificatePath.isEmpty() && keyPath.isEmpty())
        return {WebCertificate::DefaultCertificatePath(), WebCertificate::DefaultKeyPath()};
    // A named file is never paired with a default one. Exactly one empty path is refused.
    if (certificatePath.isEmpty() || keyPath.isEmpty())
        throw Exception(TWebConfigTexts::tr(
            "Give both the certificate and its key for the web pages, or neither.", "stWEBCERTANDKEY"));
    return {certificatePath, keyPath};
}

TWebConfig TWebConfig::From(const TAppRegistry& settings)
{
    TWebConfig config;
    config.Address = ParseAddress(settings.WebAddress);
    // Checked before the cast to quint16, which would otherwise wrap a value such as 65536 to 0.
    if (settings.WebPort < 1 || settings.WebPort > 65535)
        throw Exception(TWebConfigTexts::tr("%1 is not a port the web pages can listen on.", "stWEBBADPORT")
                            .arg(settings.WebPort));
    config.Port = quint16(settings.WebPort);
    config.AllowedNetworks = ParseNetworks(settings.WebAllowedNetworks);
    std::tie(config.CertificatePath, config.KeyPath) = CredentialPaths(settings.WebCertificate, settings.WebKey);
    return config;
}

QString TWebConfig::PhoneUrl(const QList<QHostAddress>& ownAddresses) const
{
    const bool everyInterface = Address == QHostAddress(QHostAddress::AnyIPv4) ||
                                Address == QHostAddress(QHostAddress::AnyIPv6) || Address == QHostAddress::Any;
    if (!everyInterface)
        return Address.isLoopback() || !Allows(Address) ? QString() : Url();
    for (const QHostAddress& own : ownAddresses) {
        // "0.0.0.0" listens on IPv4 alone, "::" on IPv6 alone.
        const bool reachable =
            Address.protocol() == QAbstractSocket::AnyIPProtocol || own.protocol() == Address.protocol();
        if (reachable && !own.isLoopback() && !own.isLinkLocal() && Allows(own)) {
            // A copy with only the address changed, so Url brackets an IPv6 address and keeps the
            // same port.
            TWebConfig atOwn = *this;
            atOwn.Address = own;
            return atOwn.Url();
        }
    }
    return QString();
}

bool TWebConfig::Allows(const QHostAddress& peer) const
{
    bool isIpv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIpv4);
    const QHostAddress address = isIpv4 ? QHostAddress(ipv4) : peer;
    for (const auto& network : AllowedNetworks) {
        if (address.isInSubnet(network))
            return true;
    }
    // An empty AllowedNetworks list allows no peer at all.
    return false;
}

QString TWebConfig::Url() const
{
    QString host = Address.toString();
    if (Address == QHostAddress::Any || Address == QHostAddress::AnyIPv4 || Address == QHostAddress::AnyIPv6)
        host = QHostInfo::localHostName();
    else if (Address.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + host + u']';
    return u"https://%1:%2"_s.arg(host).arg(Port);
}
