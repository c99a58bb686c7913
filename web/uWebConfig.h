#pragma once

// Where the web pages listen and whom they serve, from the station's settings.

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

class TAppRegistry;

struct TWebConfig {
    QHostAddress Address{QHostAddress::LocalHost};
    quint16 Port = 8443; // 0: any free port (tests)
    QList<QPair<QHostAddress, int>> AllowedNetworks;
    QString CertificatePath;
    QString KeyPath;
    QString DevicesFile; // the registered devices (uWebDevices.h); empty: beside the settings

    // Raises Exception with a message for the user when the address, the port or a network is not
    // one. Empty certificate and key settings give the self-signed pair's paths.
    static TWebConfig From(const TAppRegistry& settings);
    // "10.0.0.0/8, 192.168.1.0/24, ::1/128"; an address alone is a network of one. Raises Exception.
    static QList<QPair<QHostAddress, int>> ParseNetworks(const QString& text);
    // An address to listen on ("0.0.0.0": every interface). Raises Exception.
    static QHostAddress ParseAddress(const QString& text);
    // The certificate and key files named (trimmed), or the self-signed pair's when neither is.
    // Raises Exception when only one of them is named.
    static QPair<QString, QString> CredentialPaths(const QString& certificate, const QString& key);

    // Url() as a phone in an allowed network opens it: at the address listened on or, when that is
    // every interface, at the first of this computer's `ownAddresses` it serves. Empty when that
    // address is loopback or outside the allowed networks (then no phone in its network is served
    // either).
    QString PhoneUrl(const QList<QHostAddress>& ownAddresses) const;

    // "https://address:port" for a browser: an address of every interface gives this computer's name.
    QString Url() const;

    // Whether `peer` lies in an allowed network (an IPv4 address reached over IPv6 counts as IPv4).
    bool Allows(const QHostAddress& peer) const;
};
