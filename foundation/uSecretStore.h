#pragma once

#include <QString>
#include <optional>

// The desktop's secret store (Secret Service of GNOME or KDE, through QtKeychain), where the
// database and mail passwords live when one is running. A kiosk without one keeps them in the
// settings file, which only its owner can read. Setting HORAVANT_SECRET_STORE=off in the
// environment keeps them in the file on any desktop. Every call waits at most a few seconds for
// the store and then counts it as absent. Main thread only.
namespace SecretStore
{

// A store answered a first question of this process.
bool Available();
// The secret stored under `name`; nothing when there is none or the store did not answer.
std::optional<QString> Read(const QString& name);
// False when the store did not take it.
bool Write(const QString& name, const QString& value);

} // namespace SecretStore
