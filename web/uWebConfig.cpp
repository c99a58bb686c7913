#include "uWebConfig.h"

#include "uAppRegistry.h"
#include "uExceptions.h"
#include "uWebCertificate.h"

#include <QCoreApplication>
#include <QHostInfo>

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
        if (network.first.isNull())
            throw Exception(
                TWebConfigTexts::tr("\"%1\" is not a network (such as 192.168.1.0/24) for the web pages.",
                                    "stWEBBADNETWORK")
                    .arg(entry));
        networks << network;
    }
    return networks;
}

TWebConfig TWebConfig::From(const TAppRegistry& settings)
{
    TWebConfig config;
    config.Address = QHostAddress(settings.WebAddress.trimmed());
    if (config.Address.isNull())
        throw Exception(
            TWebConfigTexts::tr("\"%1\" is not an address the web pages can listen on.", "stWEBBADADDRESS")
                .arg(settings.WebAddress));
    if (settings.WebPort < 1 || settings.WebPort > 65535)
        throw Exception(TWebConfigTexts::tr("%1 is not a port the web pages can listen on.", "stWEBBADPORT")
                            .arg(settings.WebPort));
    config.Port = quint16(settings.WebPort);
    config.AllowedNetworks = ParseNetworks(settings.WebAllowedNetworks);
    config.CertificatePath = settings.WebCertificate.trimmed();
    config.KeyPath = settings.WebKey.trimmed();
    if (config.CertificatePath.isEmpty() && config.KeyPath.isEmpty()) {
        config.CertificatePath = WebCertificate::DefaultCertificatePath();
        config.KeyPath = WebCertificate::DefaultKeyPath();
    } else if (config.CertificatePath.isEmpty() || config.KeyPath.isEmpty()) {
        throw Exception(TWebConfigTexts::tr(
            "Give both the certificate and its key for the web pages, or neither.", "stWEBCERTANDKEY"));
    }
    return config;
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
